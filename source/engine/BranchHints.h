#pragma once

/** QOR_LIKELY (condition) tells the compiler that a condition of the engine's loops nearly
    always holds: it then lays the likely way out as the straight path and treats the
    other as rare, which also keeps the loop's state in registers rather than saving it
    for calls on the rare way. Without GCC or Clang it is the plain condition. */
#if defined(__GNUC__) || defined(__clang__)
#define QOR_LIKELY(condition) __builtin_expect (static_cast<bool> (condition), 1)
#else
#define QOR_LIKELY(condition) (condition)
#endif
