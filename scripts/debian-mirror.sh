#!/bin/sh
# Prints the address of the Debian archive that this machine's apt takes bookworm's main from, as
# its sources name it (/etc/apt/sources.list, /etc/apt/sources.list.d/*.list and *.sources), so
# that whatever needs Debian's archive uses the machine's own mirror.
set -eu
mirror=$(apt-get indextargets --no-release-info --format '$(SITE)' \
  'Release: bookworm' 'Component: main' | head -n 1)
if [ -z "$mirror" ]; then
  echo "apt's sources name no Debian archive of bookworm main (see /etc/apt/sources.list and /etc/apt/sources.list.d/)" >&2
  exit 1
fi
echo "$mirror"
