#!/usr/bin/env bash
# Installs what is missing, builds every program, then starts the main program
# on an embedded SQLite demo site. While the main program is not built yet,
# it runs the UTF-16 converter on a sample order file instead and says so.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages
build_all

if [ -x "$BUILD/bin/QW_TVLO" ]; then
  exec "$BUILD/bin/QW_TVLO" "$@"
fi

echo "The main program QW_TVLO is not built yet; running VN_UTF16ToUTF8 on a sample order file instead."
work="$(mktemp -d /tmp/tvlo-sample.XXXXXX)"
trap 'rm -rf "$work"' EXIT
cp "$ROOT/resources/samples/orders-utf16.txt" "$work/orders.txt"
"$BUILD/bin/VN_UTF16ToUTF8" "$work/orders.txt" "$work/orders.txt4"
echo "Output ($work/orders.txt4):"
cat "$work/orders.txt4"
