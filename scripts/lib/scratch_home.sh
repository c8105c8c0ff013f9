# Shared by the scripts that run hosts, the plug-in or the standalone program: HOME and
# the XDG folders in a scratch folder, so that nothing they write (settings, scan caches,
# preset folders) reaches the real user's files.
#
#   . scripts/lib/scratch_home.sh
#   use_scratch_home "$work/home"

use_scratch_home()
{
    HOME="$1"
    XDG_CONFIG_HOME="$HOME/.config"
    XDG_DATA_HOME="$HOME/.local/share"
    XDG_CACHE_HOME="$HOME/.cache"
    XDG_DOCUMENTS_DIR="$HOME/Documents"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_DOCUMENTS_DIR"
    export HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_DOCUMENTS_DIR
}
