#!/usr/bin/env bash
# Runs the test command (scripts/test.sh) as a new user of a Debian release would: in a
# fresh debootstrap chroot of that release, on a clean copy of this checkout's HEAD.
#
#   scripts/test-on.sh <release> [folder]      (release: bookworm, trixie, ...;
#                                              folder default build/test-on/<release>)
#
# Needs root; installs debootstrap when it is missing. The chroot is made once in
# <folder>/root and reused; delete the folder for a fresh one. The copy of the checkout
# is made anew each run. /proc, /sys, /dev and a /tmp live only in a mount namespace of
# this run, so nothing stays mounted when it ends. The log is <folder>/test.log; the
# last lines tell the time taken and the result.
set -euo pipefail
cd "$(dirname "$0")/.."

release="${1:?usage: scripts/test-on.sh <release> [folder]}"
folder="$(realpath -m "${2:-build/test-on/$release}")"
root="$folder/root"
mirror="${QOR_DEBIAN_MIRROR:-http://deb.debian.org/debian}"

if [ "$(id -u)" -ne 0 ]; then
    echo "scripts/test-on.sh needs root (debootstrap, chroot, mounts)" >&2
    exit 1
fi
command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null

mkdir -p "$folder"
if [ ! -f "$root/.qor-ready" ]; then
    rm -rf "$root"
    debootstrap --variant=minbase "$release" "$root" "$mirror" >"$folder/debootstrap.log" 2>&1 \
        || { tail -n 20 "$folder/debootstrap.log"; echo "debootstrap of $release failed" >&2; exit 1; }
    # What a user who cloned the repository has beside a fresh system.
    chroot "$root" /bin/sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq git ca-certificates sudo' \
        >"$folder/base.log" 2>&1 || { tail -n 20 "$folder/base.log"; exit 1; }
    touch "$root/.qor-ready"
fi

# The copy lives in the chroot's home folder, named relative to the chroot's root.
copy="root/qor-narve"
rm -rf "${root:?}/$copy"
git clone -q --no-hardlinks "$(pwd)" "$root/$copy"
git -C "$root/$copy" checkout -q "$(git rev-parse HEAD)"

start=$(date +%s)
set +e
unshare --mount --propagation private /bin/sh -c '
    root="$1"
    mount -t proc proc "$root/proc" && mount -t sysfs sys "$root/sys" \
        && mount --rbind /dev "$root/dev" && mount -t tmpfs tmpfs "$root/tmp" || exit 1
    exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        /bin/bash -c "cd /$2 && scripts/test.sh"
' sh "$root" "$copy" >"$folder/test.log" 2>&1
status=$?
set -e
minutes=$(( ($(date +%s) - start + 59) / 60 ))

{
    echo "----"
    echo "$release: scripts/test.sh exited with $status after about $minutes min"
} >>"$folder/test.log"
grep -E "tests passed|tests failed" "$folder/test.log" || true
tail -n 1 "$folder/test.log"
exit "$status"
