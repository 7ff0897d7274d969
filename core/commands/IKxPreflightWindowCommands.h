#pragma once
// What the preflight window asks through the UI facade: a check of the
// selected pages, locating a listed shape and repairing listed problems.
// The command layer implements them.

class KxTrapObject;
class KxTrapItem;
class KxPreflightReport;

class IKxPreflightWindowCommands {
 public:
  virtual ~IKxPreflightWindowCommands() = default;

  virtual void RunPreflightCheck(const wchar_t* pageSelector) = 0;
  virtual int LocatePreflightObject(KxTrapObject* object) = 0;
  virtual int FixPreflightObject(KxTrapItem* item, KxTrapObject* object) = 0;
  virtual int PreflightFix(KxPreflightReport* report, int option) = 0;
};
