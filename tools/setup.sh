# What `play` and `check` share: installing what is missing, and building. Run from the project's root.

packages() { grep -v '^#' tools/packages.txt; }

install_missing_packages() {
    if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
        [ -d build ] || echo "This is not Debian. Install what matches these packages:" $(packages) >&2
        return
    fi
    local missing=() package
    for package in $(packages); do
        dpkg-query -W -f '${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    echo "Installing ${missing[*]}" >&2
    local as_root=()
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]. It talks on standard error, so that the game's own output stays clean.
build() {
    local preset=$1
    shift
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" >&2
    cmake --build --preset "$preset" ${1:+--target "$@"} >&2
}

# random_play PRESET: every scene with random buttons, briefly when the program is sanitized.
random_play() {
    local preset=$1
    if [ "$preset" = sanitize ]; then
        python3 tools/random_play.py "build/$preset/headlong" --quick --timeout-factor 10
    else
        python3 tools/random_play.py "build/$preset/headlong"
    fi
}
