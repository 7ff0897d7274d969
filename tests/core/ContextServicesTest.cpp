// The context's services as the UI facade reaches them.
#include "CoreTestSupport.h"

#include <KxContextServices.h>

#include <gtest/gtest.h>

TEST(ContextServices, ProductModelsGoThroughTheCommandLayer) {
  ContextScope context;
  RecordingHandlers handlers;
  context->handlers = &handlers;
  KxCoreContextServices().SendProductModels();
  EXPECT_EQ(handlers.calls, std::vector<std::string>{"SendProductModels()"});
}

TEST(ContextServices, JobSheetOperationsGoThroughTheCommandLayer) {
  ContextScope context;
  RecordingHandlers handlers;
  context->handlers = &handlers;
  KxCoreContextServices().GenerateOrderSheet();
  KxCoreContextServices().SaveOrderSheet();
  KxCoreContextServices().DeleteOrderSheetPages();
  EXPECT_EQ(handlers.calls,
            (std::vector<std::string>{"GenerateOrderSheet()", "SaveOrderSheet()", "DeleteOrderSheetPages()"}));
}
