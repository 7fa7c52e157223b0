#!/usr/bin/env bash
# Builds the Windows libraries of the programs (Qt's base modules, SDL2, SDL2_mixer,
# libjpeg-turbo, GoogleTest) from Debian's source packages of the versions the Linux build
# uses, once per machine, into a cache folder named after those versions and after a hash of
# this script and of the toolchain file (the build options live here).
#   scripts/windows-deps.sh          builds the cache when it is missing; prints its folder
#   scripts/windows-deps.sh --path   prints the cache folder only
# The build happens in a temporary folder beside the cache and is renamed into place only when
# complete, so a killed build is never taken for a cache.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=${VANTIRO_WINDOWS_CACHE_ROOT:-/var/cache/vantiro-windows}
jobs=${VANTIRO_WINDOWS_DEPS_JOBS:-8}
triplet=x86_64-w64-mingw32

# The Debian versions of the Linux build's libraries; the Windows build uses the same sources.
debian_version() { dpkg-query -W -f='${Version}' "$1"; }
upstream() { local v=${1#*:}; v=${v%%+*}; echo "${v%%-*}"; }
qt_deb=$(debian_version qt6-base-dev)
sdl_deb=$(debian_version libsdl2-dev)
mixer_deb=$(debian_version libsdl2-mixer-dev)
jpeg_deb=$(debian_version libjpeg62-turbo-dev)
gtest_deb=$(debian_version libgtest-dev)
options_hash=$(cat "$here/windows-deps.sh" "$here/windows-toolchain.cmake" | sha256sum | cut -c1-10)
name="$triplet-qt$(upstream "$qt_deb")-sdl$(upstream "$sdl_deb")-mixer$(upstream "$mixer_deb")"
name+="-jpeg$(upstream "$jpeg_deb")-gtest$(upstream "$gtest_deb")-$options_hash"
cache="$root/$name"
if [[ "${1:-}" == "--path" || -d "$cache" ]]; then
  echo "$cache"
  exit 0
fi

mkdir -p "$root"
work=$(mktemp -d "$root/.building-$name.XXXXXX")
prefix="$work/prefix"
# A failed build leaves nothing behind (one killed leaves its temporary folder, never a cache).
trap 'rm -rf "$work"; echo "The Windows libraries were not built" >&2' ERR
start=$(date +%s)

# Debian's sources through a private apt configuration, from the mirror the system's names; the
# system's configuration is left alone.
apt_dir="$root/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial"
mirror=$("$here/debian-mirror.sh")
cat > "$apt_dir/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm-updates main
LIST
apt_options=(-o Dir::Etc::SourceList="$apt_dir/sources.list"
             -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
             -o Dir::State::Lists="$apt_dir/lists")
apt-get "${apt_options[@]}" update -q
mkdir -p "$work/src"
(cd "$work/src" && apt-get "${apt_options[@]}" source -q \
  "qt6-base=$qt_deb" "libsdl2=$sdl_deb" "libsdl2-mixer=$mixer_deb" \
  "libjpeg-turbo=$jpeg_deb" "googletest=$gtest_deb")
source_dir() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

launcher=()
if command -v ccache >/dev/null; then
  # Paths inside the temporary folder are hashed relative to it, so that a later build of the
  # same sources finds them compiled.
  export CCACHE_BASEDIR=$work
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake_cross=(-G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
             -DCMAKE_TOOLCHAIN_FILE="$here/windows-toolchain.cmake"
             -DVANTIRO_WINDOWS_DEPS="$prefix")
build() {  # build NAME SOURCE [CMAKE OPTIONS...]
  local b="$work/build-$1" src=$2
  shift 2
  cmake -S "$src" -B "$b" "${cmake_cross[@]}" "$@"
  cmake --build "$b" -j "$jobs"
  cmake --install "$b"
}

build jpeg "$(source_dir libjpeg-turbo)" -DENABLE_STATIC=OFF -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON
build sdl2 "$(source_dir libsdl2)" -DSDL_STATIC=OFF -DSDL_TEST=OFF
build sdl2_mixer "$(source_dir libsdl2-mixer)" -DBUILD_SHARED_LIBS=ON -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_MIDI=ON -DSDL2MIXER_MIDI_NATIVE=ON -DSDL2MIXER_MIDI_TIMIDITY=OFF \
  -DSDL2MIXER_MIDI_FLUIDSYNTH=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON
build gtest "$(source_dir googletest)" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON \
  -Dgtest_force_shared_crt=ON

# Qt's base: Core, Gui, Widgets and Test, with Qt's own bundled libraries and the host's Qt
# tools; what the programs do not use is left out.
build qtbase "$(source_dir qt6-base)" -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++ -DBUILD_SHARED_LIBS=ON \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_freetype=ON -DFEATURE_harfbuzz=ON \
  -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=ON \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_vulkan=OFF \
  -DFEATURE_printsupport=ON -DFEATURE_testlib=ON -DFEATURE_widgets=ON -DFEATURE_gui=ON

# Qt's own texts in Portuguese (the widgets', the dialogs', the standard buttons'), the same
# files the Linux programs load; Qt finds them in the prefix's translations/.
mkdir -p "$prefix/translations"
cp /usr/share/qt6/translations/qtbase_pt_BR.qm "$prefix/translations/"
cp "$here/windows-deps.sh" "$here/windows-toolchain.cmake" "$prefix/"
cat > "$prefix/BUILD-INFO" <<INFO
qt6-base $qt_deb, libsdl2 $sdl_deb, libsdl2-mixer $mixer_deb, libjpeg-turbo $jpeg_deb, googletest $gtest_deb
built in $(( $(date +%s) - start )) s with $jobs jobs on $(nproc) CPUs, $(date -u +%FT%TZ)
INFO
mv "$prefix" "$cache"
rm -rf "$work"
trap - ERR
cat "$cache/BUILD-INFO" >&2
echo "$cache"
