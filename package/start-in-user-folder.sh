#!/bin/sh
# The installed tobrin and lusket, on a program folder of the user's own. The commands on the PATH
# are links to this script, which runs the program of the name it was called by, from the folder
# it lies in itself.
#
# Without a command line, or with only tobrin's "--tela N", the program folder is ~/Vantiro, made on
# first use; "--pasta PASTA" names another one, which must exist already (a shared folder that is not mounted is never made in its
# place). Before the program starts, the folder gets what it lacks: registro/ for the records,
# midia/ with every media file that is missing, and protocolos/ with the sample protocols when
# there is no protocolos/ at all. A file that is there is never replaced nor removed; a midia/ or
# protocolos/ that is a link is left as it is, and nothing is copied through it. Whatever the
# umask, nothing the script makes may be written by others; the program runs with the caller's
# umask. Any other command line (--version, --help, a mistake) goes to the program as it is.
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
# name only once it is whole. The folder may be shared with others who can write in it: the copy
# is written into a file of a name nobody can foresee, which dd creates itself and fails on when
# anything stands there already (conv=excl: it never writes through a link planted there), and
# the rename puts the copy in place of whatever took the name meanwhile, a link included, without
# following it. What stands at the name and cannot be replaced (another user's link in a folder
# with the sticky bit) stays: the copy is removed, the file is reported, and the start goes on;
# tobrin reads the installed file of that name in its place, never through another user's link.
add_missing() {
  for file in "$installed/$1"/*; do
    target="$2/$(basename "$file")"
    if [ ! -e "$target" ]; then
      temporary=$(mktemp -u "$target.XXXXXXXXXX")
      dd if="$file" of="$temporary" conv=excl status=none
      if ! mv -f -T "$temporary" "$target" 2> /dev/null; then
        rm -f "$temporary"
        echo "$program: não foi possível copiar $file para a pasta $2: o que ocupa esse nome não pode ser substituído" >&2
      fi
    fi
  done
}

# Gives folder $1 what the program needs in it. A subfolder that is a link is not followed.
prepare() {
  if [ ! -L "$1/protocolos" ] && [ ! -d "$1/protocolos" ]; then
    mkdir "$1/protocolos"
    add_missing protocolos "$1/protocolos"
  fi
  [ -L "$1/registro" ] || mkdir -p "$1/registro"
  if [ ! -L "$1/midia" ]; then
    mkdir -p "$1/midia"
    add_missing midia "$1/midia"
  fi
}

# The caller's umask, given back to the program; the script's own lets nobody else write.
caller_umask=$(umask)
umask "$(printf '%04o' $((0$caller_umask | 022)))"

# What the command line names: the folder of --pasta, if any; and whether it holds nothing but
# tobrin's choice of screen (--tela N), which runs on ~/Vantiro as no command line does.
named=
screen_only=yes
value_of=
for word in "$@"; do
  if [ -n "$value_of" ]; then
    [ "$value_of" = pasta ] && named=$word
    value_of=
    continue
  fi
  case $program:$word in
    *:--pasta) value_of=pasta screen_only=no ;;
    *:--pasta=*) named=${word#--pasta=} screen_only=no ;;
    tobrin:--tela) value_of=tela ;;
    tobrin:--tela=*) ;;
    *) screen_only=no ;;
  esac
done
if [ "$screen_only" = yes ] && [ -z "$value_of" ]; then
  if [ -z "${HOME:-}" ]; then
    echo "$program: a pasta pessoal não é conhecida (HOME não está definida)" >&2
    exit 1
  fi
  mkdir -p "$HOME/Vantiro"
  prepare "$HOME/Vantiro"
  umask "$caller_umask"
  exec "$installed/$program" --pasta "$HOME/Vantiro" "$@"
fi
if [ -n "$named" ] && [ -d "$named" ]; then
  prepare "$named"
fi
umask "$caller_umask"
exec "$installed/$program" "$@"
