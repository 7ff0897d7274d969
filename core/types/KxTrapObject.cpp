/*
 * Reads the identifier and names once, so they stay readable after the host handles are released.
 */
#include "KxTrapObject.h"

KxTrapObject::KxTrapObject(const kxhost::Page& page, const kxhost::Shape& shape)
    : shape_(shape), page_(page), id_(shape.StaticID()) {
  pageName_ = page.Name();
  shapeName_ = shape.Name();
}

void KxTrapObject::ReleaseHostObjects() {
  shape_ = kxhost::Shape();
  page_ = kxhost::Page();
}
