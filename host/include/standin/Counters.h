#pragma once
// Counters of no-op calls and settings, for assertions in tests.
#include <map>
#include <string>

namespace standin {

struct Counters {
  long finishingCalls = 0;
  long applicationRefreshes = 0;
  long windowRefreshes = 0;
  long zoomToSelection = 0;
  long optimizationSets = 0;
  long optimizationOnSets = 0;
  long optimizationOffSets = 0;
  long groupsBegun = 0;
  long groupsEnded = 0;
  long undos = 0;  // every Undo call, including undos of nothing
  long undosOfNothing = 0;
  long unitSets = 0;
  long referencePointSets = 0;
  long editAcrossLayersSets = 0;
  long pluginCommandsRegistered = 0;  // AddPluginCommand calls
  long workspaceActivations = 0;
  long commandBarCalls = 0;                           // CommandBar.NoArgCall, all bars
  std::map<std::wstring, long> commandBarCallsByBar;  // the same, per bar name
};

}  // namespace standin
