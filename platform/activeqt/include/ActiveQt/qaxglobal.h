#pragma once
// Export marker and GUID <-> QUuid conversions shared by the ActiveQt headers.
#include <QtCore/QUuid>
#include <QtCore/qglobal.h>

#include <kxplatform/ComBase.h>

#if defined(KX_ACTIVEQT_LIBRARY)
#define QAX_EXPORT Q_DECL_EXPORT
#else
#define QAX_EXPORT Q_DECL_IMPORT
#endif

// Entry points of a control's library: exported with C linkage so the host
// finds them by name, whatever visibility the library is built with.
#define QAX_ENTRY_POINT extern "C" Q_DECL_EXPORT

QAX_EXPORT QUuid qaxToQUuid(const GUID& guid);
QAX_EXPORT GUID qaxToGuid(const QUuid& uuid);

// QUuid compares with a COM id as it does on Windows.
inline bool operator==(const QUuid& a, const GUID& b) { return qaxToGuid(a) == b; }
inline bool operator!=(const QUuid& a, const GUID& b) { return !(a == b); }
inline bool operator==(const GUID& a, const QUuid& b) { return b == a; }
inline bool operator!=(const GUID& a, const QUuid& b) { return !(b == a); }
