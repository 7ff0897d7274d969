/*
 * Copies the four GUID fields one to one between the COM and Qt layouts, so each conversion undoes
 * the other.
 */
#include <ActiveQt/qaxglobal.h>

QUuid qaxToQUuid(const GUID& guid) {
  return QUuid(guid.Data1, guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3],
               guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
}

GUID qaxToGuid(const QUuid& uuid) {
  GUID guid;
  guid.Data1 = uuid.data1;
  guid.Data2 = uuid.data2;
  guid.Data3 = uuid.data3;
  for (int i = 0; i < 8; ++i) guid.Data4[i] = uuid.data4[i];
  return guid;
}
