/*
 * Counts the mutex locks of one thread while a LockCounter lives there. The linker sends the
 * binary's lock and trylock calls to the __wrap_ functions, which add to a thread-local count and
 * pass the call on to __real_.
 */
#include "LockCounter.h"

#include <pthread.h>

namespace
{
thread_local bool counting = false;
thread_local long lockCount = 0;
} // namespace

extern "C"
{
    int __real_pthread_mutex_lock (pthread_mutex_t* mutex);
    int __real_pthread_mutex_trylock (pthread_mutex_t* mutex);

    int __wrap_pthread_mutex_lock (pthread_mutex_t* mutex)
    {
        if (counting)
            ++lockCount;

        return __real_pthread_mutex_lock (mutex);
    }

    int __wrap_pthread_mutex_trylock (pthread_mutex_t* mutex)
    {
        // Counted before the outcome is known, so a failed attempt counts too.
        if (counting)
            ++lockCount;

        return __real_pthread_mutex_trylock (mutex);
    }
}

namespace qor::test
{
LockCounter::LockCounter() noexcept
{
    lockCount = 0;
    counting = true;
}

LockCounter::~LockCounter() noexcept { counting = false; }

long LockCounter::locks() const noexcept { return lockCount; }
} // namespace qor::test
