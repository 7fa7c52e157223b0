#!/usr/bin/env bash
# Builds the Windows libraries of vantiro's spreadsheets (zlib, minizip, expat, libxlsxwriter),
# static, from Debian's source packages of the versions the Linux build uses, once per machine,
# into a cache folder of their own beside the one of scripts/windows-deps.sh (so that a change here
# never makes Qt be built again), named after those versions and a hash of this script and of the
# toolchain file.
#   scripts/windows-xlsx-deps.sh          builds the cache when it is missing; prints its folder
#   scripts/windows-xlsx-deps.sh --path   prints the cache folder only
# As scripts/windows-deps.sh, the build happens in a temporary folder renamed into place once
# complete. Static libraries are linked into vantiro.exe: the program folder gets no new DLL.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=${VANTIRO_WINDOWS_CACHE_ROOT:-/var/cache/vantiro-windows}
jobs=${VANTIRO_WINDOWS_DEPS_JOBS:-4}
triplet=x86_64-w64-mingw32

debian_version() { dpkg-query -W -f='${Version}' "$1"; }
# The source package's version of a binary package's: without a binary rebuild's "+bN".
source_version() { local v; v=$(debian_version "$1"); echo "${v%+b[0-9]*}"; }
upstream() { local v=${1#*:}; v=${v%%+*}; echo "${v%%-*}"; }
zlib_deb=$(source_version zlib1g-dev)
expat_deb=$(source_version libexpat1-dev)
xlsx_deb=$(source_version libxlsxwriter-dev)
options_hash=$(cat "$here/windows-xlsx-deps.sh" "$here/windows-toolchain.cmake" | sha256sum | cut -c1-10)
name="$triplet-xlsx-zlib$(upstream "$zlib_deb")-expat$(upstream "$expat_deb")"
name+="-xlsxwriter$(upstream "$xlsx_deb")-$options_hash"
cache="$root/$name"
if [[ "${1:-}" == "--path" || -d "$cache" ]]; then
  echo "$cache"
  exit 0
fi

mkdir -p "$root"
work=$(mktemp -d "$root/.building-$name.XXXXXX")
prefix="$work/prefix"
trap 'rm -rf "$work"; echo "The Windows spreadsheet libraries were not built" >&2' ERR
start=$(date +%s)

# Debian's sources through the private apt configuration that scripts/windows-deps.sh keeps
# (made here as it makes it, when missing); the system's is left alone.
apt_dir="$root/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial"
if [[ ! -f "$apt_dir/sources.list" ]]; then
  mirror=$("$here/debian-mirror.sh")
  cat > "$apt_dir/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm-updates main
LIST
fi
apt_options=(-o Dir::Etc::SourceList="$apt_dir/sources.list"
             -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
             -o Dir::State::Lists="$apt_dir/lists")
apt-get "${apt_options[@]}" update -q
mkdir -p "$work/src"
# A package whose exact source version the mirror no longer has (a security update replaced it)
# is taken at the mirror's version of the same upstream release.
fetch() {
  local package=$1 version=$2
  (cd "$work/src" && { apt-get "${apt_options[@]}" source -q "$package=$version" ||
                       apt-get "${apt_options[@]}" source -q "$package"; })
  (cd "$work/src" && dpkg-parsechangelog -l "$(source_dir "$package")/debian/changelog" -S Version) \
    >> "$work/versions"
}
source_dir() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }
fetch zlib "$zlib_deb"
fetch expat "$expat_deb"
fetch libxlsxwriter "$xlsx_deb"

cmake_cross=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
             -DCMAKE_TOOLCHAIN_FILE="$here/windows-toolchain.cmake"
             -DVANTIRO_WINDOWS_DEPS="$prefix" -DCMAKE_PREFIX_PATH="$prefix")
build() {  # build NAME SOURCE [CMAKE OPTIONS...]
  local b="$work/build-$1" src=$2
  shift 2
  cmake -S "$src" -B "$b" "${cmake_cross[@]}" "$@"
  cmake --build "$b" -j "$jobs"
  cmake --install "$b"
}

# zlib: its static library alone (Debian's source leaves out the DLL's resources), named as the
# other libraries look for it.
zlib_src=$(source_dir zlib)
cmake -S "$zlib_src" -B "$work/build-zlib" "${cmake_cross[@]}"
cmake --build "$work/build-zlib" -j "$jobs" --target zlibstatic
mkdir -p "$prefix/lib" "$prefix/include"
cp "$work/build-zlib/libzlibstatic.a" "$prefix/lib/libz.a"
cp "$zlib_src/zlib.h" "$work/build-zlib/zconf.h" "$prefix/include/"

# minizip, from zlib's contrib/minizip as Debian builds libminizip: reading (unzip) and writing
# (zip), with Windows' file calls.
mkdir -p "$work/build-minizip" "$prefix/include/minizip"
for f in ioapi unzip zip iowin32; do
  "$triplet-gcc-posix" -O2 -DNOCRYPT -DNOUNCRYPT -I"$prefix/include" \
    -c "$zlib_src/contrib/minizip/$f.c" -o "$work/build-minizip/$f.o"
done
"$triplet-ar" rcs "$prefix/lib/libminizip.a" "$work"/build-minizip/*.o
cp "$zlib_src"/contrib/minizip/{ioapi,unzip,zip,iowin32}.h "$prefix/include/minizip/"

# Without the DTD part, which a workbook never needs (nor its entities).
build expat "$(source_dir expat)/expat" -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF \
  -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF \
  -DEXPAT_BUILD_PKGCONFIG=OFF -DEXPAT_DTD=OFF

# libxlsxwriter on the minizip above, as Debian builds it (its own copy of minizip left out).
build xlsxwriter "$(source_dir libxlsxwriter)" -DBUILD_SHARED_LIBS=OFF -DUSE_SYSTEM_MINIZIP=ON \
  -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF -DZLIB_ROOT="$prefix" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DMINIZIP_LIBRARIES="$prefix/lib/libminizip.a" -DMINIZIP_INCLUDE_DIRS="$prefix/include/minizip"

cp "$here/windows-xlsx-deps.sh" "$here/windows-toolchain.cmake" "$prefix/"
cat > "$prefix/BUILD-INFO" <<INFO
static: zlib, minizip, expat, libxlsxwriter from Debian sources $(tr '\n' ' ' < "$work/versions")
built in $(( $(date +%s) - start )) s with $jobs jobs on $(nproc) CPUs, $(date -u +%FT%TZ)
INFO
mv "$prefix" "$cache"
rm -rf "$work"
trap - ERR
cat "$cache/BUILD-INFO" >&2
echo "$cache"
