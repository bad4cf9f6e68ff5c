#!/usr/bin/env bash
# Signs a Windows program in place with Authenticode: SHA-256, the installer's name and the
# product site, and an RFC 3161 time stamp when a server is named.
#
#   sign-installer.sh (--cert FILE --key FILE | --pkcs12 FILE) [--timestamp URL] PROGRAM
#
# A password for the key or the PKCS#12 file comes only from the environment variable
# VYR_SIGN_PASSWORD and reaches osslsigncode on its standard input, never on a command line.
# When signing fails the program is removed, so no unsigned file is left where a signed one
# was asked for; the exit code is then 1.
set -uo pipefail

name="Vyr浏览器安装程序"
site="http://www.vyrbrowser.com/"

cert="" key="" pkcs12="" timestamp=""
while [ $# -gt 1 ]; do
  case "$1" in
    --cert) cert="$2"; shift 2 ;;
    --key) key="$2"; shift 2 ;;
    --pkcs12) pkcs12="$2"; shift 2 ;;
    --timestamp) timestamp="$2"; shift 2 ;;
    *) echo "sign-installer: unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -eq 1 ] || { echo "usage: $0 (--cert FILE --key FILE | --pkcs12 FILE) [--timestamp URL] PROGRAM" >&2; exit 2; }
program="$1"
signing="$program.signing"

fail() {
  echo "sign-installer: $*; $program removed" >&2
  rm -f "$program" "$signing"
  exit 1
}

if [ -n "$pkcs12" ] && [ -z "$cert$key" ]; then
  credentials=(-pkcs12 "$pkcs12")
elif [ -n "$cert" ] && [ -n "$key" ] && [ -z "$pkcs12" ]; then
  credentials=(-certs "$cert" -key "$key")
else
  fail "give either --cert and --key, or --pkcs12"
fi
command -v osslsigncode >/dev/null || fail "osslsigncode is not installed"
[ -f "$program" ] || fail "no program to sign"

arguments=(sign -h sha256 -n "$name" -i "$site" "${credentials[@]}")
[ -n "$timestamp" ] && arguments+=(-ts "$timestamp")
[ -n "${VYR_SIGN_PASSWORD+set}" ] && arguments+=(-readpass -)
rm -f "$signing"
printf '%s' "${VYR_SIGN_PASSWORD-}" | osslsigncode "${arguments[@]}" -in "$program" -out "$signing" >/dev/null \
  || fail "osslsigncode could not sign"
mv -f "$signing" "$program" || fail "the signed program could not replace the unsigned one"
echo "signed $program"
