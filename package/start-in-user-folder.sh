#!/bin/sh
# The installed tobrin and lusket, on a program folder of the user's own. The commands on the PATH
# are links to this script, which runs the program of the name it was called by, from the folder
# it lies in itself.
#
# Without a command line the program folder is ~/Vantiro, made on first use; "--pasta PASTA" names
# another one, which must exist already (a shared folder that is not mounted is never made in its
# place). Before the program starts, the folder gets what it lacks: registro/ for the records,
# midia/ with every media file that is missing, and protocolos/ with the sample protocols when
# there is no protocolos/ at all. A file that is there is never replaced nor removed. Any other
# command line (--version, --help, a mistake) goes to the program as it is.
set -eu

installed=$(dirname "$(readlink -f "$0")")
program=$(basename "$0")
case $program in
  tobrin | lusket) ;;
  *)
    echo "$program: este programa deve ser chamado como tobrin ou lusket" >&2
    exit 2
    ;;
esac

# Copies into folder $2 every file of the installed folder $1 that $2 lacks. Each copy takes its
# name only once it is whole.
add_missing() {
  for file in "$installed/$1"/*; do
    target="$2/$(basename "$file")"
    if [ ! -e "$target" ]; then
      cp "$file" "$target.$$.tmp"
      mv "$target.$$.tmp" "$target"
    fi
  done
}

# Gives folder $1 what the program needs in it.
prepare() {
  if [ ! -d "$1/protocolos" ]; then
    mkdir -p "$1/protocolos"
    add_missing protocolos "$1/protocolos"
  fi
  mkdir -p "$1/midia" "$1/registro"
  add_missing midia "$1/midia"
}

named=
if [ $# -eq 0 ]; then
  if [ -z "${HOME:-}" ]; then
    echo "$program: a pasta pessoal não é conhecida (HOME não está definida)" >&2
    exit 1
  fi
  mkdir -p "$HOME/Vantiro"
  prepare "$HOME/Vantiro"
  exec "$installed/$program" --pasta "$HOME/Vantiro"
elif [ $# -eq 2 ] && [ "$1" = --pasta ]; then
  named=$2
elif [ $# -eq 1 ]; then
  case $1 in --pasta=?*) named=${1#--pasta=} ;; esac
fi
if [ -n "$named" ] && [ -d "$named" ]; then
  prepare "$named"
fi
exec "$installed/$program" "$@"
