# Shared by scripts/run and scripts/test: install what is missing, then build.
# Safe to run again: packages already present are skipped.

ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT_DIR/build}"
# The ASan and UBSan build of everything, with the fuzz targets, by clang.
SANITIZE_BUILD_DIR="${SANITIZE_BUILD_DIR:-$ROOT_DIR/build-asan}"

DEBIAN_PACKAGES=(
  build-essential cmake ninja-build lld pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libpcre2-dev libgmp-dev libbenchmark-dev
  libqrencode-dev libqrencode4 libzbar-dev zbar-tools libzxing-dev
  libquazip1-qt6-dev python3-openpyxl
  xvfb xdotool xclip x11-utils x11-apps python3 poppler-utils
  clang-14 libclang-rt-14-dev llvm-14
  fonts-dejavu-core fonts-liberation
  dpkg-dev desktop-file-utils appstream lintian
  scdoc man-db
)
BREW_PACKAGES=(cmake ninja pkg-config qt pcre2 gmp google-benchmark librsvg llvm qrencode zbar zxing-cpp poppler scdoc quazip)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_debian() {
  local missing=()
  for p in "${DEBIAN_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

install_macos() {
  command -v brew >/dev/null || { echo "Homebrew is required on macOS: https://brew.sh" >&2; exit 1; }
  for p in "${BREW_PACKAGES[@]}"; do
    brew list --formula "$p" >/dev/null 2>&1 || brew install "$p"
  done
  export CMAKE_PREFIX_PATH="$(brew --prefix qt)${CMAKE_PREFIX_PATH:+:$CMAKE_PREFIX_PATH}"
}

install_dependencies() {
  case "$(uname -s)" in
    Darwin) install_macos ;;
    Linux)
      if command -v apt-get >/dev/null; then install_debian
      else echo "No apt-get here: install Qt 6, PCRE2, CMake, Xvfb, xdotool and xclip by hand." >&2
      fi ;;
  esac
}

# The processors this process may run on (a CPU set or a container counts,
# where getconf alone would name the whole machine's).
cpu_count() {
  nproc 2>/dev/null || getconf _NPROCESSORS_ONLN 2>/dev/null || sysctl -n hw.ncpu 2>/dev/null || echo 2
}

# Configures the build folder $1 with the further cache settings given; Ninja
# for a new folder where it is there, while a folder already configured keeps
# the generator it was made with.
configure_build() { # build folder, cmake arguments
  local dir="$1" generator=()
  shift
  if [ ! -f "$dir/CMakeCache.txt" ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
  cmake -S "$ROOT_DIR" -B "$dir" ${generator[@]+"${generator[@]}"} -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# BUILD_BENCHMARKS=ON builds bench/ too (scripts/test --all); off, it is left out.
build_project() {
  configure_build "$BUILD_DIR" -DGOSPOSHLINA_BENCHMARKS="${BUILD_BENCHMARKS:-OFF}" \
    -DGOSPOSHLINA_WARNINGS_AS_ERRORS="${WARNINGS_AS_ERRORS:-OFF}"
  cmake --build "$BUILD_DIR" --parallel "$(cpu_count)"
}

clang_compiler() {
  local c
  # Apple's clang has no libFuzzer; Homebrew's llvm has.
  if [ "$(uname -s)" = Darwin ] && [ -x "$(brew --prefix llvm 2>/dev/null)/bin/clang++" ]; then
    echo "$(brew --prefix llvm)/bin/clang++"; return
  fi
  for c in clang++-14 clang++; do
    command -v "$c" >/dev/null && { command -v "$c"; return; }
  done
  echo "clang++ is needed for the sanitizer build and the fuzz targets" >&2
  return 1
}

build_sanitized() {
  local compiler
  compiler="$(clang_compiler)"
  configure_build "$SANITIZE_BUILD_DIR" -DCMAKE_CXX_COMPILER="$compiler" \
    -DGOSPOSHLINA_SANITIZE=ON -DGOSPOSHLINA_FUZZ=ON -DGOSPOSHLINA_BENCHMARKS=OFF -DGOSPOSHLINA_WARNINGS_AS_ERRORS=ON
  cmake --build "$SANITIZE_BUILD_DIR" --parallel "$(cpu_count)"
}
