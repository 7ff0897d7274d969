// kxfakeservice: the print service as the demo meets it, on 127.0.0.1 only.
// It serves the test suite's fake with a login for a company user of the web
// site "site-demo" and the sample business-card catalogue of that site,
// prints its base address on one line, and runs until SIGTERM, SIGINT or
// SIGHUP. Then it writes the API methods it was asked, one a line, to
// REQUEST-LOG (when given) and ends.
//
// usage: kxfakeservice [REQUEST-LOG]
#include "KxFakeCatalogue.h"
#include "KxFakePrintService.h"

#include <json/value.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <pthread.h>

namespace {

constexpr const char* kWebSite = "site-demo";

::Json::Value Object(std::initializer_list<std::pair<const char*, const char*>> members) {
  ::Json::Value value(::Json::objectValue);
  for (const auto& [name, text] : members) value[name] = text;
  return value;
}

void ScriptDemoService(kxtest::KxFakePrintService& service) {
  using kxtest::KxFakeAnswer;
  // User kind 2: a company user, whose saves go through the order's save-as dialog.
  service.Script("lorvantix.Login",
                 KxFakeAnswer::Envelope(1, nullptr, Object({{"user_guid", "u-demo"}, {"usertype", "2"}})));
  service.Script("lorvantix.KxcUserInfo", KxFakeAnswer::Envelope(1, nullptr,
                                                                 Object({{"Loginname_varchar", "zhang.wei"},
                                                                         {"LevelName_varchar", "金牌"},
                                                                         {"CompanyName_varchar", "星河印务有限公司"},
                                                                         {"WebSiteId_Guid", kWebSite}})));
  kxtest::ScriptSampleCatalogue(service, kWebSite);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: %s [REQUEST-LOG]\n", argv[0]);
    return 2;
  }
  // Blocked before the server's threads start, so only sigwait below sees them.
  sigset_t stops;
  sigemptyset(&stops);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&stops, signal);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  try {
    kxtest::KxFakePrintService service;
    ScriptDemoService(service);
    std::cout << service.BaseUrl() << std::endl;
    int received = 0;
    sigwait(&stops, &received);
    if (argc == 2) {
      std::ofstream log(argv[1], std::ios::trunc);
      for (const auto& request : service.Requests())
        log << (request.apiMethod.empty() ? request.httpMethod + " " + request.path : request.apiMethod) << '\n';
      if (!log.flush()) {
        std::fprintf(stderr, "kxfakeservice: cannot write %s\n", argv[1]);
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kxfakeservice: %s\n", e.what());
    return 1;
  }
  return 0;
}
