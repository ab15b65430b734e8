# shellcheck shell=bash
# Sourced by scripts/setup and scripts/npm. Puts the build's own Node.js first on PATH, the one that scripts/setup
# installs in build/node from this folder's lock file where the machine's is missing or too old, and says whether the
# Node.js that is then found will do.

node_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/node
PATH=$node_dir/node_modules/.bin:$PATH

# Whether node runs, is 20.19 or newer, and has npm beside it. Node must print its answer: an empty file, as a full disk
# leaves, runs as an empty script and exits with 0; a truncated one crashes, and a command substitution keeps the shell
# from reporting that.
node_is_new_enough() {
    command -v npm >/dev/null &&
        [ "$(node -p 'const [major, minor] = process.versions.node.split(".").map(Number);
                      major > 20 || (major === 20 && minor >= 19) ? "new enough" : "too old"' 2>/dev/null)" = "new enough" ]
}
