#!/usr/bin/env bash
# Makes the Windows installer vantiro-<version>-setup.exe from the Windows program folder (the
# folder the zip holds: tobrin.exe, lusket.exe, vantiro.exe, their libraries and Qt plugins,
# midia/, protocolos/).
#
#   package/windows/make-setup.sh PROGRAM_FOLDER OUTPUT_FOLDER
#
# The installed folder is the program folder without registro/ (the records go to each user's
# Documentos\Vantiro\registro), with the programs' icons as .ico files (from media/icones) and the
# file instalado.txt, which tells the programs that they are the installed copy. Prints the
# installer's path.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

if [[ $# -ne 2 ]]; then
  echo "usage: $0 PROGRAM_FOLDER OUTPUT_FOLDER" >&2
  exit 2
fi
programs=$(cd "$1" && pwd)
mkdir -p "$2"
output=$(cd "$2" && pwd)
for needed in tobrin.exe lusket.exe vantiro.exe midia protocolos; do
  if [[ ! -e $programs/$needed ]]; then
    echo "$0: $programs has no $needed" >&2
    exit 1
  fi
done
"$root/scripts/deps.sh" nsis icoutils

version=$(sed -n 's/^project(Vantiro VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[[ -n $version ]] || { echo "$0: no version in $root/CMakeLists.txt" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/stage
cp -a "$programs" "$stage"
rm -rf "$stage/registro"
for program in tobrin lusket; do
  icotool -c -o "$stage/$program.ico" "$root/media/icones/$program"-{16,32,48,256}.png
done
# A note for a person who opens the folder; the programs look only for its name.
printf 'Esta é a cópia instalada do Vantiro. O tobrin e o lusket usam a pasta Documentos\\Vantiro de cada usuário: os registros ficam em Documentos\\Vantiro\\registro.\r\n' |
  iconv -f UTF-8 -t WINDOWS-1252 > "$stage/instalado.txt"

# The lists of what is installed and, in reverse, of what the uninstaller removes: only those files,
# and their folders once empty.
nsis_path() {
  local path=${1//\//\\}
  printf '%s' "${path//\$/\$\$}"
}
lists=$work/lists
mkdir "$lists"
(
  cd "$stage"
  if find . -name '*"*' | grep -q .; then
    echo "$0: a file name holds a quotation mark" >&2
    exit 1
  fi
  find . -type d | LC_ALL=C sort | while read -r dir; do
    rel=${dir#./}
    if [[ $dir == . ]]; then
      echo 'SetOutPath "$INSTDIR"'
    else
      echo "SetOutPath \"\$INSTDIR\\$(nsis_path "$rel")\""
    fi
    find "$dir" -maxdepth 1 -type f | LC_ALL=C sort | while read -r file; do
      echo "File \"$(nsis_path "$stage/${file#./}")\""
    done
  done > "$lists/install.nsh"
  {
    find . -type f | LC_ALL=C sort | while read -r file; do
      echo "Delete \"\$INSTDIR\\$(nsis_path "${file#./}")\""
    done
    find . -mindepth 1 -type d | LC_ALL=C sort -r | while read -r dir; do
      echo "RMDir \"\$INSTDIR\\$(nsis_path "${dir#./}")\""
    done
  } > "$lists/uninstall.nsh"
)
size_kb=$(du -sk "$stage" | cut -f1)

setup=$output/vantiro-$version-setup.exe
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DLISTS="$lists" -DOUTFILE="$setup" \
  -DSIZE_KB="$size_kb" "$here/vantiro.nsi" >&2
echo "$setup"
