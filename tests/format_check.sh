#!/bin/sh
# Fails when a tracked C++ file differs from what clang-format makes of it with the
# repo's .clang-format. Usage: format_check.sh <source dir>
# The check uses the release's own clang-format: 14 on bookworm, 19 on trixie. Both make
# the same of the tree as it is written (a lambda that is not the last argument, or that
# is wrapped inside a call, is one place where they differ: such a lambda is named first).
source_dir=${1:?usage: format_check.sh <source dir>}

if ! command -v git > /dev/null 2>&1; then
    echo "format_check skipped: git is not installed"
    exit 0
fi

if ! command -v clang-format > /dev/null 2>&1; then
    echo "format_check skipped: clang-format is not installed"
    exit 0
fi

cd "$source_dir" || exit 1

if ! git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    echo "format_check skipped: $source_dir is not a git checkout"
    exit 0
fi

clang-format --version
git ls-files -z '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run --Werror
status=$?

if [ "$status" -ne 0 ]; then
    echo "format_check: run clang-format -i on the files above"
fi

exit "$status"
