# Sourced by install-deps and qt-for-windows: `deb_src_for PACKAGE[=VERSION]` makes sure apt can
# fetch that source package, adding deb-src entries for the machine's own Debian archive when it
# cannot. It needs root (or sudo), so it runs before anything is left to run in the background.

deb_src_for() {
    apt-get source --print-uris "$1" >/dev/null 2>&1 && return 0
    local as_root=()
    [[ $(id -u) -eq 0 ]] || as_root=(sudo)
    # One-line lists (as debootstrap writes them) and deb822 ones (as the installer does).
    if [[ -e /etc/apt/sources.list ]]; then
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
            "${as_root[@]}" tee /etc/apt/sources.list.d/kalorix-deb-src.list >/dev/null
    fi
    if [[ -e /etc/apt/sources.list.d/debian.sources ]]; then
        sed -n 's/^Types:.*/Types: deb-src/p; /^\(URIs\|Suites\|Components\|Signed-By\):/p; /^$/p' \
            /etc/apt/sources.list.d/debian.sources |
            "${as_root[@]}" tee /etc/apt/sources.list.d/kalorix-deb-src.sources >/dev/null
    fi
    "${as_root[@]}" apt-get update
}
