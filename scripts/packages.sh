# Sourced by ./play, ./check and bench/run: installs the Debian packages that are
# missing, and nothing else. The user is root or has sudo.

# What building and playing needs.
SOLVANE_BUILD_PACKAGES=(
  build-essential cmake pkg-config
  libsdl1.2-compat-dev libx11-dev
  librsvg2-dev librsvg2-bin
  libfreetype-dev fonts-dejavu-core
  file dpkg-dev
)
# What the tests need on top. x11-xserver-utils: xrandr changes the screen's
# size under the game.
SOLVANE_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-apps x11-utils x11-xserver-utils imagemagick openbox
  valgrind clang libclang-rt-dev clang-format
  desktop-file-utils xfonts-base
  lintian appstream
)
# What bench/run needs on top of the build packages; it measures under a
# window manager (openbox) as users run the game. x11-utils: xprop tells when
# the manager is ready, xev is the plain Xlib floor; sysstat's pidstat samples
# CPU and wake-ups, procps' ps memory and threads.
SOLVANE_BENCH_PACKAGES=(
  libbenchmark-dev xvfb xdotool imagemagick libxtst-dev libxdamage-dev python3
  dbus-daemon dbus-session-bus-common openbox x11-utils sysstat procps
)
# The other Klondike games that bench/run --peers measures beside ours.
SOLVANE_PEER_PACKAGES=(aisleriot kpat)

solvane_install_missing() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
