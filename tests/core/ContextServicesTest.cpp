// The context's services as the UI facade reaches them.
#include "CoreTestSupport.h"

#include <KxContextServices.h>

#include <gtest/gtest.h>

TEST(ContextServices, ProductModelsGoThroughTheCommandLayer) {
  ContextScope context;
  RecordingHandlers handlers;
  handlers.RouteFrom(*context);
  KxCoreContextServices().SendProductModels();
  EXPECT_EQ(handlers.calls, std::vector<std::string>{"SendProductModels()"});
}
