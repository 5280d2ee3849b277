// Where a click on a list row landed, from the cursor position: the list
// windows' click handlers tell a click on a row's tick box from one on its cells.
#pragma once

class CListCtrl;

struct ListClickHit {
    int column = -1;         // the cell's column; -1 when the cursor is off the row
    bool onTickBox = false;  // on the row's own tick box
};

ListClickHit HitTestListClick(CListCtrl& list, int row);
