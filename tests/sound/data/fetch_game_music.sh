#!/bin/sh
# Fetches tracker modules and MIDI files from Debian's game data packages
# into the folder $1, once: a MOD, an IT and an S3M, and a MIDI file.
# Exits non-zero when the packages cannot be had.
set -e
dest=$1
mkdir -p "$dest"
cd "$dest"
exec 9>.lock
flock 9
[ -f .done ] && exit 0
rm -rf unpacked ./*.deb
apt-get download tecnoballz-data pingus-data openttd-openmsx >/dev/null 2>&1
for deb in ./*.deb; do dpkg -x "$deb" unpacked; done
cp unpacked/usr/share/games/tecnoballz/musics/high-score.mod \
   unpacked/usr/share/games/pingus/data/music/gd-ite.it \
   unpacked/usr/share/games/pingus/data/music/gd-giirm.s3m \
   unpacked/usr/share/games/openttd/baseset/openmsx/coconut_run2.mid .
rm -rf unpacked ./*.deb
touch .done
