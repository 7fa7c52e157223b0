#!/bin/sh
# The installed commands' start script, in an installed folder of its own (a program that notes
# its command line in place of the real one, two media files and two sample protocols) with a
# fresh home: the user's folder made on first use, what later starts add and what they leave
# alone, and the folders named with --pasta.
#
#   user_folder_test.sh START_SCRIPT [APP]
#
# APP, the staged program folder: its tobrin is also started through the script, in the shared
# folder where another user's links hold media files' names.
set -eu
script=$(readlink -f "$1")
app=
[ $# -lt 2 ] || app=$(readlink -f "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
same() { cmp -s "$1" "$2" || fail "$1 differs from $2"; }

lib="$work/usr/lib/vantiro"
mkdir -p "$lib/midia" "$lib/protocolos" "$work/usr/bin" "$work/home"
cp "$script" "$lib/start-in-user-folder"
chmod 755 "$lib/start-in-user-folder"
for program in tobrin lusket; do
  # The stand-in notes its name and command line, one word a line, and its umask beside.
  printf '#!/bin/sh\n{ echo %s; for word in "$@"; do echo "$word"; done; } > "$NOTE"\numask > "$NOTE.umask"\n' \
    "$program" > "$lib/$program"
  chmod +x "$lib/$program"
  ln -s ../lib/vantiro/start-in-user-folder "$work/usr/bin/$program"
done
printf 'fundo' > "$lib/midia/fundoa.jpg"
printf 'som' > "$lib/midia/quica.wav"
printf 'protocolo 1' > "$lib/protocolos/demonstracao.txt"
printf 'protocolo 2' > "$lib/protocolos/exemplo.txt"

export HOME="$work/home" NOTE="$work/note"
user="$HOME/Vantiro"
run() {
  rm -f "$NOTE"
  (cd "$HOME" && "$work/usr/bin/$@") || fail "$* ended with status $?"
}
noted() { printf '%s\n' "$@" > "$work/expected"; same "$NOTE" "$work/expected"; }

# First use: the folder is made with copies of the installed files, and the program runs on it.
run tobrin
noted tobrin --pasta "$user"
[ -d "$user/registro" ] || fail "no registro/"
[ -z "$(ls -A "$user/registro")" ] || fail "registro/ is not empty"
for file in midia/fundoa.jpg midia/quica.wav protocolos/demonstracao.txt protocolos/exemplo.txt; do
  same "$lib/$file" "$user/$file"
done

# The user changes a protocol and a picture, removes a sample protocol and a sound, and has a
# record: a later start gives back the sound only, and touches nothing else.
printf 'meu protocolo' > "$user/protocolos/demonstracao.txt"
rm "$user/protocolos/exemplo.txt"
printf 'minha figura' > "$user/midia/fundoa.jpg"
rm "$user/midia/quica.wav"
printf 'registro' > "$user/registro/Ana12.txt"
run lusket
noted lusket --pasta "$user"
[ "$(cat "$user/protocolos/demonstracao.txt")" = 'meu protocolo' ] || fail "a changed protocol was replaced"
[ ! -e "$user/protocolos/exemplo.txt" ] || fail "a removed sample protocol came back"
[ "$(cat "$user/midia/fundoa.jpg")" = 'minha figura' ] || fail "a changed picture was replaced"
same "$lib/midia/quica.wav" "$user/midia/quica.wav"
[ "$(cat "$user/registro/Ana12.txt")" = 'registro' ] || fail "a record was touched"
[ "$(ls -A "$user/registro")" = Ana12.txt ] || fail "registro/ holds more than the record"

# A folder named on the command line that exists gets what it lacks; one that does not exist is
# not made, and the program is left to say so.
mkdir "$work/lab"
run tobrin --pasta "$work/lab"
noted tobrin --pasta "$work/lab"
[ -d "$work/lab/registro" ] || fail "no registro/ in the named folder"
same "$lib/protocolos/exemplo.txt" "$work/lab/protocolos/exemplo.txt"
same "$lib/midia/fundoa.jpg" "$work/lab/midia/fundoa.jpg"
run lusket "--pasta=$work/lab2"
noted lusket "--pasta=$work/lab2"
[ ! -e "$work/lab2" ] || fail "a missing named folder was made"

# tobrin's screen alone runs on the user's folder, with the folder named first; beside --pasta it
# goes to the program with the named folder.
run tobrin --tela 2
noted tobrin --pasta "$user" --tela 2
run tobrin --tela=1
noted tobrin --pasta "$user" --tela=1
run tobrin --tela 2 --pasta "$work/lab"
noted tobrin --tela 2 --pasta "$work/lab"

# Any other command line goes to the program as it is, and makes no folder.
rm -rf "$user"
run tobrin --version
noted tobrin --version
run lusket --pasta
noted lusket --pasta
run tobrin --telas
noted tobrin --telas
run tobrin --tela
noted tobrin --tela
run lusket --tela 2
noted lusket --tela 2
[ ! -e "$user" ] || fail "~/Vantiro was made for a command line that names no folder"

# A shared folder whose midia/ others can write: a link planted where the copy of a missing file
# could be written (the script's own process number is known beforehand when it is started by
# exec) is never written through, and the file it points to stays as it was.
shared="$work/shared"
mkdir -p "$shared/midia"
printf 'particular' > "$work/private"
for name in fundoa.jpg quica.wav; do
  for suffix in '$$.tmp' '$$' tmp; do
    echo "ln -s \"$work/private\" \"$shared/midia/$name.$suffix\"" >> "$work/plant"
  done
done
rm -f "$NOTE"
(cd "$HOME" && sh -c ". \"$work/plant\"; exec \"$work/usr/bin/tobrin\" --pasta \"$shared\"") ||
  fail "tobrin --pasta with planted links ended with status $?"
noted tobrin --pasta "$shared"
[ "$(cat "$work/private")" = particular ] || fail "a copy was written through a planted link"
same "$lib/midia/fundoa.jpg" "$shared/midia/fundoa.jpg"
same "$lib/midia/quica.wav" "$shared/midia/quica.wav"
for copy in "$shared/midia/fundoa.jpg" "$shared/midia/quica.wav"; do
  [ ! -L "$copy" ] || fail "$copy is a link"
done
# Even a link planted at the very name the script draws for its copy (a stand-in mktemp gives a
# name known beforehand) is not written through: the start stops instead.
mkdir -p "$work/fakebin"
printf '#!/bin/sh\necho "%s/midia/fundoa.jpg.guessed"\n' "$work/guessed" > "$work/fakebin/mktemp"
chmod +x "$work/fakebin/mktemp"
mkdir -p "$work/guessed/midia"
ln -s "$work/private" "$work/guessed/midia/fundoa.jpg.guessed"
rm -f "$NOTE"
if (cd "$HOME" && PATH="$work/fakebin:$PATH" "$work/usr/bin/tobrin" --pasta "$work/guessed") 2> /dev/null; then
  fail "the copy went on through a link at its own name"
fi
[ "$(cat "$work/private")" = particular ] || fail "a copy was written through the link at its name"
[ ! -e "$NOTE" ] || fail "tobrin started after a copy failed"
[ ! -e "$work/guessed/midia/fundoa.jpg" ] || fail "a copy took its name after it failed"
# Under umask 000 the copies and the folders the start makes are still not writable by others,
# in a named folder and in the user's own; the program itself runs with the caller's umask.
mkdir "$work/open"
(umask 000 && cd "$HOME" && "$work/usr/bin/tobrin" --pasta "$work/open") || fail "umask 000 start failed"
[ "$(cat "$NOTE.umask")" = 0000 ] || fail "the program ran with umask $(cat "$NOTE.umask"), not 0000"
rm -rf "$user"
(umask 000 && cd "$HOME" && "$work/usr/bin/lusket") || fail "umask 000 start on ~/Vantiro failed"
for made in "$work/open/midia/fundoa.jpg" "$work/open/protocolos/exemplo.txt" "$work/open/midia" \
  "$work/open/protocolos" "$work/open/registro" "$user" "$user/midia" "$user/protocolos" \
  "$user/registro" "$user/midia/quica.wav"; do
  [ -z "$(find "$made" -maxdepth 0 -perm /022)" ] || fail "$made is writable by others: $(ls -ld "$made")"
done

# A midia/ or protocolos/ that is a link to another folder is not followed: nothing is copied
# into the folder it points to, and the program starts.
mkdir -p "$work/linked" "$work/elsewhere/midia" "$work/elsewhere/protocolos"
ln -s "$work/elsewhere/midia" "$work/linked/midia"
ln -s "$work/elsewhere/protocolos" "$work/linked/protocolos"
run tobrin --pasta "$work/linked"
noted tobrin --pasta "$work/linked"
[ -z "$(find "$work/elsewhere" -mindepth 2)" ] ||
  fail "copies were written through a linked midia/ or protocolos/: $(find "$work/elsewhere" -mindepth 2)"
[ -L "$work/linked/midia" ] && [ -L "$work/linked/protocolos" ] || fail "a linked subfolder was replaced"
[ -d "$work/linked/registro" ] || fail "no registro/ beside the linked subfolders"

# A shared folder with the sticky bit, where another user planted a dangling link at the name of
# a media file: the link cannot be replaced, so it is reported; the other files are copied, the
# program starts, and no copy is left behind. The start must run as a user other than the link's
# owner and without root's power over the sticky bit: as root, the test takes two user numbers
# that no account has, one for the link's owner and one for the user who starts the program.
if [ "$(id -u)" -eq 0 ]; then
  free_uid() {
    uid=$1
    while getent passwd "$uid" > /dev/null || getent group "$uid" > /dev/null; do uid=$((uid + 1)); done
    echo "$uid"
  }
  planter=$(free_uid 61000)
  starter=$(free_uid $((planter + 1)))
  chmod 711 "$work"
  chmod -R a+rX "$work/usr"
  sticky="$work/sticky"
  mkdir -m 1777 "$sticky" "$sticky/midia"
  starter_home="$work/starter"
  mkdir "$starter_home"
  chown "$starter:$starter" "$starter_home"
  as() {
    who=$1
    shift
    setpriv --reuid="$who" --regid="$who" --clear-groups env HOME="$starter_home" \
      NOTE="$starter_home/note" "$@"
  }
  as "$planter" ln -s "$work/nowhere" "$sticky/midia/fundoa.jpg"
  as "$starter" sh -c "cd \"\$HOME\" && exec \"$work/usr/bin/tobrin\" --pasta \"$sticky\"" \
    2> "$work/sticky.err" || fail "tobrin in a sticky folder with another user's link ended with status $? ($(cat "$work/sticky.err"))"
  printf '%s\n' tobrin --pasta "$sticky" > "$work/expected"
  same "$starter_home/note" "$work/expected"
  printf 'tobrin: não foi possível copiar %s para a pasta %s: o que ocupa esse nome não pode ser substituído\n' \
    "$lib/midia/fundoa.jpg" "$sticky/midia" > "$work/expected"
  same "$work/sticky.err" "$work/expected"
  [ "$(readlink "$sticky/midia/fundoa.jpg")" = "$work/nowhere" ] || fail "the other user's link was changed"
  [ "$(ls -A "$sticky/midia" | sort | tr '\n' ' ')" = "fundoa.jpg quica.wav " ] ||
    fail "midia/ holds more than its two files: $(ls -A "$sticky/midia")"
  same "$lib/midia/quica.wav" "$sticky/midia/quica.wav"

  # The program started there does not read another user's links: it reads the installed file of
  # each such name. The real tobrin runs, installed beside the start script with the staged media,
  # on Qt's offscreen platform; what it reads is seen in the files' access times. Another user's
  # link leads to a picture of that user's choice at fundob.jpg (which the start leaves, since
  # something is there) and nowhere at fundoa.jpg; the folder has every other file already, so
  # that the start reads none of the installed files.
  if [ -n "$app" ] && [ -x "$app/tobrin" ]; then
    printf 'x' > "$work/probe"
    touch -a -d @946684800 "$work/probe"
    cat "$work/probe" > /dev/null
    if [ "$(stat -c %X "$work/probe")" -eq 946684800 ]; then
      echo "not run: the file system does not keep the access times that show what tobrin read"
    else
      real="$work/real/usr/lib/vantiro"
      mkdir -p "$real" "$work/real/usr/bin"
      cp "$app/tobrin" "$real/tobrin"
      cp -R "$app/midia" "$real/midia"
      cp -R "$app/protocolos" "$real/protocolos"
      cp "$script" "$real/start-in-user-folder"
      chmod 755 "$real/start-in-user-folder"
      ln -s ../lib/vantiro/start-in-user-folder "$work/real/usr/bin/tobrin"
      chmod -R a+rX "$work/real"
      lab="$work/sticky-real"
      mkdir -m 1777 "$lab" "$lab/midia"
      cp "$real/midia/"* "$lab/midia/"
      chmod -R a+rwX "$lab/midia"
      rm "$lab/midia/fundoa.jpg" "$lab/midia/fundob.jpg"
      cp "$real/midia/certoA.jpg" "$work/chosen.jpg"
      chmod a+r "$work/chosen.jpg"
      as "$planter" ln -s "$work/nowhere" "$lab/midia/fundoa.jpg"
      as "$planter" ln -s "$work/chosen.jpg" "$lab/midia/fundob.jpg"
      touch -a -d @946684800 "$real/midia/fundob.jpg" "$work/chosen.jpg"
      # The shell that becomes the program tells its process number, so that the program itself
      # is ended at the end (the background job is only the shell of "as").
      as "$starter" env QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
        sh -c "echo \$\$ > \"$lab/programa.pid\" && cd \"\$HOME\" && exec \"$work/real/usr/bin/tobrin\" --pasta \"$lab\"" \
        > "$work/real.out" 2>&1 &
      started=$!
      # The installed fundob.jpg is read once the screen is made (the pictures come first); a
      # dangling link read in its place would stop the program at its error box before that.
      waited=0
      while [ "$(stat -c %X "$real/midia/fundob.jpg")" -eq 946684800 ] && [ "$waited" -lt 600 ] &&
        kill -0 "$started" 2> /dev/null; do
        sleep 0.1
        waited=$((waited + 1))
      done
      [ "$(stat -c %X "$real/midia/fundob.jpg")" -ne 946684800 ] ||
        fail "tobrin did not read the installed fundob.jpg in place of another user's link ($(cat "$work/real.out"))"
      [ "$(stat -c %X "$work/chosen.jpg")" -eq 946684800 ] ||
        fail "tobrin read the picture another user's link leads to"
      [ -s "$lab/programa.pid" ] && kill -KILL "$(cat "$lab/programa.pid")" 2> /dev/null || true
      kill "$started" 2> /dev/null || true
      wait "$started" 2> /dev/null || true
      [ "$(readlink "$lab/midia/fundob.jpg")" = "$work/chosen.jpg" ] || fail "the other user's link was changed"
    fi
  else
    echo "not run: the started program's media need the staged tobrin (the second argument)"
  fi
else
  echo "not run: the sticky shared folder with another user's link needs root, to act as two users"
fi

# Only the two programs are started.
ln -s ../lib/vantiro/start-in-user-folder "$work/usr/bin/outro"
if "$work/usr/bin/outro" 2> /dev/null; then fail "a link of another name started a program"; fi

[ "$failures" -eq 0 ] || exit 1
echo "all checks passed"
