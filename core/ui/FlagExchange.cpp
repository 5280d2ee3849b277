// The data exchange of a check box with a bool member.
#include "core/ui/FlagExchange.h"

void DDX_Flag(CDataExchange* dx, int id, bool& flag) {
    int value = flag ? 1 : 0;
    DDX_Check(dx, id, value);
    flag = value == 1;
}
