#pragma once
// The preflight as the preflight thread runs it: a check of the pages a
// selector names, and a repair of a report's list. The UI facade's core
// services implement it.
class KxPreflightReport;

class IKxPreflightRunner {
 public:
  virtual ~IKxPreflightRunner() = default;

  virtual void Preflight(const wchar_t* pageSelector) = 0;
  virtual int PreflightFix(KxPreflightReport* report) = 0;
};
