#pragma once
// Smart or reverse paging, as the save layer's check before publishing runs
// it. The command layer implements it.

class IKxPagingCommand {
 public:
  virtual ~IKxPagingCommand() = default;

  virtual bool OnPagingCommand(bool named, bool smart) = 0;
};
