#!/usr/bin/env bash
# The Debian packages as a school gets them: builds them from this tree
# (dpkg-buildpackage, no network), checks them with lintian, installs them
# with apt, starts the installed program as a pupil in the group vistra and
# as one outside it, lets two pupils save and replace a result, checks the
# folders' owners, modes and ACLs, then removes the packages (results and
# configuration stay, nothing else) and purges them (nothing stays). The
# machine is left as it was, also when a step fails half-way.
#
#   tests/package/test-package.sh [BUILD_DIR]
# Needs root, or sudo without a password, for apt. BUILD_DIR (default build)
# gets the packages in BUILD_DIR/packages and lends its spoken recordings to
# the package build; the package build keeps its own tree in obj-*/, so that
# a second run compiles only what changed, and compiles through ccache when
# it is installed.
set -euo pipefail
cd "$(dirname "$0")/../.."
source=$PWD
build=$(realpath -m "${1:-build}")

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! sudo -n true 2>/dev/null; then
    echo "Paketprovet hoppas över: det installerar paket med apt och behöver root eller sudo utan lösenord."
    exit 0
  fi
  sudo=(sudo -n)
fi

fail() {
  echo "PAKETPROV MISSLYCKADES: $*" >&2
  exit 1
}
step() {
  echo "== $* ($(( SECONDS - started )) s)"
}
started=$SECONDS

# A Vistra installed from packages, or results on this machine, would be lost
# by the purge at the end: the test does not run there.
if dpkg-query -W -f='${Status}' vistra 2>/dev/null | grep -q installed ||
   dpkg-query -W -f='${Status}' vistra-material 2>/dev/null | grep -q installed; then
  fail "Vistras paket är redan installerade på den här datorn; provet skulle ta bort dem. Ta bort dem först (apt purge vistra vistra-material)."
fi
if [ -e /var/lib/vistra ]; then
  fail "/var/lib/vistra finns redan (resultat från en installation?); provet skulle ta bort den. Flytta den först."
fi

scratch=$(mktemp -d)
chmod 755 "$scratch"
extra=()     # packages apt needed besides ours, removed again at the end
installed=0
cleanup() {
  local status=$?
  set +e
  if [ "$installed" = 1 ]; then
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get purge -y -qq vistra vistra-material >/dev/null 2>&1
  fi
  if [ ${#extra[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get purge -y -qq "${extra[@]}" >/dev/null 2>&1
  fi
  rm -rf "$scratch"
  exit $status
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# -- build -------------------------------------------------------------------
step "Bygger paketen"
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$source} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
fi
if [ -d "$build/speech-cache" ]; then
  export VISTRA_SPEECH_CACHE="$build/speech-cache"
fi
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
# -nc: the build tree of the last run is built on, not made again; without
# debhelper's stamp every step runs, so make sees what changed since.
rm -f debian/debhelper-build-stamp debian/*.debhelper.log
# Without a network where this machine lets the build have none of its own
# (as root, or in a user namespace): the package build fetches nothing.
offline=()
if [ "$(id -u)" -eq 0 ] && unshare --net true 2>/dev/null; then
  offline=(unshare --net --)
elif unshare --user --map-current-user --net true 2>/dev/null; then
  offline=(unshare --user --map-current-user --net --)
fi
if [ ${#offline[@]} -gt 0 ]; then
  echo "Paketen byggs utan nätverk (unshare --net)."
else
  echo "Paketen byggs med nätverket kvar: den här datorn kan inte stänga av det för bygget."
fi
"${offline[@]}" dpkg-buildpackage -us -uc -b -nc -j"$(nproc)" >"$scratch/build.log" 2>&1 || {
  tail -40 "$scratch/build.log"
  fail "dpkg-buildpackage misslyckades (hela loggen: kör det för hand)"
}
mkdir -p "$build/packages"
for f in vistra_"${version}"_"${arch}".deb vistra-material_"${version}"_all.deb \
         vistra-dbgsym_"${version}"_"${arch}".deb vistra-dbgsym_"${version}"_"${arch}".ddeb \
         vistra_"${version}"_"${arch}".buildinfo vistra_"${version}"_"${arch}".changes; do
  [ -e "../$f" ] && mv -f "../$f" "$build/packages/"
done
debs=("$build/packages/vistra_${version}_${arch}.deb" "$build/packages/vistra-material_${version}_all.deb")
for d in "${debs[@]}"; do [ -f "$d" ] || fail "$d byggdes inte"; done

step "lintian"
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$build/packages/vistra_${version}_${arch}.changes" ||
    fail "lintian har fel eller varningar"
else
  echo "lintian saknas: paketen granskas inte (apt-get install lintian)"
fi

# -- install -----------------------------------------------------------------
# What apt would install besides our packages is installed first, so that the
# picture of the file system taken before ours holds it.
step "Installerar"
mapfile -t extra < <(apt-get install -s --no-install-recommends "${debs[@]}" 2>/dev/null |
                     awk '$1 == "Inst" && $2 != "vistra" && $2 != "vistra-material" { print $2 }')
if [ ${#extra[@]} -gt 0 ]; then
  echo "Beroenden som saknas installeras för provet: ${extra[*]}"
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${extra[@]}" >/dev/null
fi

# Every name in the file system outside the places that change by
# themselves (apt's and dpkg's own records, caches, logs, scratch).
snapshot() {
  "${sudo[@]}" find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /run -o -path /tmp -o -path /var/tmp \
      -o -path /var/lib/dpkg -o -path /var/lib/apt -o -path /var/cache -o -path /var/log -o -path /home -o -path /root \
      -o -path /work -o -path "$source" -o -path "$scratch" -o -path /var/lib/systemd -o -path /var/mail \) -prune \
      -o -print 2>/dev/null | LC_ALL=C sort
}
snapshot >"$scratch/before"

installed=1
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${debs[@]}" \
  >"$scratch/install.log" 2>&1 || { cat "$scratch/install.log"; fail "apt kunde inte installera paketen"; }
grep -q 'vistra-data teacher-password' "$scratch/install.log" ||
  fail "installationen sa inte hur lärarlösenordet sätts"

# -- what was installed --------------------------------------------------------
step "Kontrollerar installationen"
[ -x /usr/bin/vistra ] && [ -x /usr/bin/vistra-data ] || fail "programmet saknas i /usr/bin"
[ -d /usr/share/vistra/DATA ] && [ -f /usr/share/vistra/BILD/BRLMAP.BMP ] || fail "materialet saknas i /usr/share/vistra"
dpkg-query -W -f='${Conffiles}\n' vistra | grep -q '^ /etc/vistra/Brlconf.Ini ' ||
  fail "/etc/vistra/Brlconf.Ini är inte paketets konfigurationsfil"
grep -qx 'BrlPCPath=/usr/share/vistra' /etc/vistra/Brlconf.Ini &&
  grep -qx 'BrlDiagnosPath=/var/lib/vistra/resultat' /etc/vistra/Brlconf.Ini ||
  fail "/etc/vistra/Brlconf.Ini pekar inte på /usr/share/vistra och /var/lib/vistra"
zcat /usr/share/man/man1/vistra.1.gz | grep -q '/etc/vistra/Brlconf.Ini' ||
  fail "manualsidan vistra(1) nämner inte /etc/vistra/Brlconf.Ini"
if zcat /usr/share/man/man1/vistra.1.gz /usr/share/man/man1/vistra-data.1.gz | grep -q '/usr/local'; then
  fail "manualsidorna nämner /usr/local"
fi

expect_folder() { # FOLDER MODE GROUP
  local got
  got=$(stat -c '%a %U %G' "$1")
  [ "$got" = "$2 root $3" ] || fail "$1 är '$got', inte '$2 root $3'"
}
expect_folder /var/lib/vistra/score 2770 vistra
expect_folder /var/lib/vistra/resultat 2770 vistra
expect_folder /etc/vistra/larare 2775 vistra-larare
expect_folder /var/lib/vistra/EGNA 2775 vistra-larare
expect_folder /var/lib/vistra/EGNA/KALLOR 2770 vistra-larare
for d in /var/lib/vistra/score /var/lib/vistra/resultat; do
  acl=$(getfacl -p "$d" 2>/dev/null)
  grep -qx 'default:group::rwx' <<<"$acl" && grep -qx 'default:other::---' <<<"$acl" ||
    fail "$d saknar standard-ACL:n (default:group::rwx, default:other::---): $acl"
done

# Run again, as on an upgrade: nothing fails, nothing changes.
"${sudo[@]}" chmod 0700 /var/lib/vistra/score
"${sudo[@]}" /var/lib/dpkg/info/vistra.postinst configure "$version" >/dev/null ||
  fail "postinst gick inte att köra en gång till (som vid en uppdatering)"
expect_folder /var/lib/vistra/score 2770 vistra
expect_folder /var/lib/vistra/resultat 2770 vistra

# -- pupils ----------------------------------------------------------------------
step "Kör programmet som elever"
gid=$(getent group vistra | cut -d: -f3)
outside=$(getent group nogroup | cut -d: -f3)
as() { # UID GID COMMAND...: a pupil's session, headless, messages on standard error
  local uid=$1 g=$2
  shift 2
  "${sudo[@]}" setpriv --reuid="$uid" --regid="$g" --clear-groups -- \
    env -i PATH=/usr/bin:/bin HOME=/nonexistent LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen VISTRA_MESSAGES=stderr "$@"
}

out=$(as 65534 "$gid" vistra --quit-when-idle 2>&1) || fail "vistra avslutades med fel för en elev i gruppen: $out"
if grep '^Vistra: ' <<<"$out"; then
  fail "en elev i gruppen fick meddelanden när Vistra startade"
fi

# Two pupils of the class save the same result file in turn, through the
# installed tool's atomic replace, as the program saves; the second replaces
# the first's file.
printf 'elev ett\n' >"$scratch/first.txt"
printf 'elev två\n' >"$scratch/second.txt"
chmod 644 "$scratch"/*.txt
result=/var/lib/vistra/resultat/BRLPROV.DAT
as 1 "$gid" vistra-data pack "$scratch/first.txt" "$result" || fail "en elev i gruppen kunde inte spara i resultatmappen"
as 65534 "$gid" vistra-data pack "$scratch/second.txt" "$result" ||
  fail "en andra elev i gruppen kunde inte ersätta den förstas fil"
[ "$(as 1 "$gid" vistra-data unpack "$result")" = "elev två" ] || fail "den sparade filen läses inte tillbaka"
mode=$(stat -c '%a %G' "$result")
case "$mode" in
  66?\ vistra|67?\ vistra) ;;
  *) fail "$result fick '$mode': gruppen ska kunna skriva" ;;
esac
[ "${mode:2:1}" = 0 ] || fail "$result kan läsas av andra än gruppen ($mode)"

out=$(as 65534 "$outside" vistra --quit-when-idle 2>&1) || fail "vistra avslutades med fel för en elev utanför gruppen: $out"
grep -q '^Vistra: .*Diagnosresultat och rekord kan inte sparas på den här datorn' <<<"$out" &&
  grep -q '^Vistra: .*i gruppen vistra' <<<"$out" ||
  fail "en elev utanför gruppen fick inte veta att resultat inte kan sparas: $out"
[ "$(grep -c '^Vistra: ' <<<"$out")" = 1 ] || fail "en elev utanför gruppen fick mer än ett meddelande: $out"
if as 65534 "$outside" cat "$result" >/dev/null 2>&1; then
  fail "en elev utanför gruppen kan läsa resultaten"
fi
if as 65534 "$outside" vistra-data pack "$scratch/first.txt" /var/lib/vistra/resultat/BRLANNAN.DAT 2>/dev/null; then
  fail "en elev utanför gruppen kan spara i resultatmappen"
fi

# -- remove and purge ------------------------------------------------------------
step "Tar bort paketen"
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get remove -y -qq vistra vistra-material >/dev/null ||
  fail "apt kunde inte ta bort paketen"
[ -f "$result" ] || fail "resultaten försvann när paketen togs bort (bara purge tar bort dem)"
snapshot >"$scratch/removed"
left=$(LC_ALL=C comm -13 "$scratch/before" "$scratch/removed" | grep -v -e '^/var/lib/vistra\(/\|$\)' -e '^/etc/vistra\(/\|$\)' || true)
[ -z "$left" ] || fail "efter apt remove finns kvar utanför /var/lib/vistra och /etc/vistra: $left"
kept=$(LC_ALL=C comm -13 "$scratch/before" "$scratch/removed" | grep '^/etc/vistra' || true)
[ "$kept" = "$(printf '/etc/vistra\n/etc/vistra/Brlconf.Ini\n/etc/vistra/larare')" ] ||
  fail "efter apt remove ska bara inställningsfilen och lärarmappen finnas kvar i /etc/vistra: $kept"

step "Tar bort paketen helt (purge)"
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get purge -y -qq vistra vistra-material >/dev/null ||
  fail "apt kunde inte ta bort paketen helt"
installed=0
snapshot >"$scratch/purged"
left=$(LC_ALL=C comm -3 "$scratch/before" "$scratch/purged" || true)
[ -z "$left" ] || fail "efter apt purge skiljer sig filsystemet från före installationen: $left"

step "Paketprovet gick igenom"
