/*
 * Default construction and destruction, and a base createAggregate() that serves no extra
 * interfaces.
 */
#include <ActiveQt/qaxbindable.h>

QAxBindable::QAxBindable() = default;

QAxBindable::~QAxBindable() = default;

QAxAggregated* QAxBindable::createAggregate() { return nullptr; }
