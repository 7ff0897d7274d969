#pragma once
// The commands of the command layer a run starts from within: grouping loose
// shapes before it, the preprocess it asks to run first, and the docker's
// auto-paging values. The command layer implements them.
#include <kxhost/Document.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class IKxActionCommands {
 public:
  virtual ~IKxActionCommands() = default;

  // Auto group as a named run of its own.
  virtual void RunAutoGroup() = 0;
  // The preprocess command as an unnamed run inside the asking run.
  virtual void RunPreprocess(const kxhost::Document& document, int skipLogin) = 0;
  // Asks the docker for its auto-paging values; its answer runs auto paging.
  virtual void RequestDockerAutoPage() = 0;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
