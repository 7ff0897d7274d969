#include "KxCommandHandlers.h"

KxCommandHandlers& KxCommandLayer() {
  static KxCommandHandlers handlers;
  return handlers;
}
