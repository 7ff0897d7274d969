/*
 * Out-of-line destructor for the aggregate base, plus widget(), which gives the served object as a
 * QWidget or null when it is no widget.
 */
#include <ActiveQt/qaxaggregated.h>

#include <QtWidgets/QWidget>

QAxAggregated::~QAxAggregated() = default;

QWidget* QAxAggregated::widget() const { return qobject_cast<QWidget*>(the_object); }
