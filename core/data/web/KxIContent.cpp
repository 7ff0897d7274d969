/*
 * Base contents write and read nothing. Clone depends on New giving the concrete class and on that
 * class's ToJson/FromJson round trip.
 */
#include "KxIContent.h"

#include <memory>

namespace KxI {

void KxIContent::ToJson(Json::Value*) const {}

void KxIContent::FromJson(const Json::Value*) {}

KxIContent* KxIContent::New() const { return new KxIContent(); }

KxIContent* KxIContent::Clone() const {
  // Held in a unique_ptr so the clone is freed if reading throws.
  std::unique_ptr<KxIContent> clone(New());
  Json::Value value;
  ToJson(&value);
  clone->FromJson(&value);
  return clone.release();
}

KxIContent* KxIRequestContent::New() const { return new KxIRequestContent(); }

KxIContent* KxIResponseContent::New() const { return new KxIResponseContent(); }

}  // namespace KxI
