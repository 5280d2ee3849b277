#!/usr/bin/env bash
# Installs what is missing, builds every program, then starts the main program
# on an embedded SQLite demo site with a few orders. The demo has a program
# folder of its own (build/demo, or $TVLO_HOME when set), made on the first run.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages
build_all

export TVLO_HOME="${TVLO_HOME:-$BUILD/demo}"
export ODBCINI="${ODBCINI:-$TVLO_HOME/odbc.ini}"
site="$TVLO_HOME/websites/Website1"
if [ ! -e "$site/QW_Orders.mdb" ]; then
  mkdir -p "$site"
  cp "$BUILD/share/tarvello/Master/QW_Orders.mdb" "$site/QW_Orders.mdb.new"
  python3 - "$site/QW_Orders.mdb.new" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
customers = [(1, "Anna Müller", "Berlin"), (2, "O'Neil's Garden Shop", "Cork"), (3, "Zoë Smith", "Leeds"),
             (4, "Bob Jones", "York"), (5, "Émile Durand", "Lyon")]
orders = [(1, "WEB-1001", "2024/03/05 10:30", 12.50, 0, 10, 1), (2, "WEB-1002", "2024/03/06 09:00", 89.95, 1, 10, 2),
          (3, "WEB-1003", "2024/03/07 14:10", 24.00, 0, 1, 3), (4, "EB-2001", "2024/03/08 16:45", 7.25, 0, 10, 4),
          (5, "EB-2002", "2024/03/09 11:05", 145.00, 4, 10, 5), (6, "WEB-1004", "2024/03/10 08:20", 3.99, 0, 0, 2)]
for seq, name, town in customers:
    db.execute("INSERT INTO TCustomer (nCustSeq, sName, sAddress4) VALUES (?, ?, ?)", (seq, name, town))
for seq, oid, date, total, shipped, paid, cust in orders:
    db.execute("INSERT INTO TOrder (nOrderSeq, nInvoiceSeq, nDeliverySeq, sSalesNum, sOrderDate, dGrandTotal, sCurrency, nColourSeq,"
               " nState, nShippedStatus, nPaymentStatus, nOrderType) VALUES (?, ?, ?, ?, ?, ?, '£', -1, 0, ?, ?, 0)",
               (seq, cust, cust, oid, date, total, shipped, paid))
db.commit()
PY
  mv "$site/QW_Orders.mdb.new" "$site/QW_Orders.mdb"
fi
exec "$BUILD/bin/QW_TVLO" "$@"
