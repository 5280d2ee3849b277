// DeleteObjectArray over an array of owned pointers: every object deleted,
// then the array emptied.
#pragma once

#include "platform/Collections.h"

template <class T>
void DeleteObjectArray(CArray<T*, T*>& objects) {
    for (T* object : objects) delete object;
    objects.RemoveAll();
}
