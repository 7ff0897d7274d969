#include "CoreTestSupport.h"

#include <Communicator.h>
#include <KxLogFormat.h>
#include <RawProtoBuf.pb.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

int g_testHostVersion = 16;
int KxHostVersion() { return g_testHostVersion; }

ContextScope::ContextScope() : context_(new KxPluginContext()), previous_(g_pluginContext) {
  g_pluginContext = context_.get();
}

ContextScope::~ContextScope() {
  if (context_->communicator) {
    context_->communicator->Destroy();
    delete context_->communicator;
    context_->communicator = nullptr;
  }
  g_pluginContext = previous_;
}

CommonAppData::CommonAppData() { setenv("KX_COMMON_APPDATA", dir_.path().toUtf8().constData(), 1); }
CommonAppData::~CommonAppData() { unsetenv("KX_COMMON_APPDATA"); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void RecordingHandlers::Add(const char* name, std::vector<double> args) {
  std::string line = std::string(name) + "(";
  for (size_t i = 0; i < args.size(); ++i) line += (i ? "," : "") + KxFormat("%g", args[i]);
  calls.push_back(line + ")");
}

namespace {
FakeDocker* g_docker = nullptr;
const wchar_t* const kDockerClass = L"KxTest_FakeDocker";
}  // namespace

FakeDocker::FakeDocker(HWND parent) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &FakeDocker::Proc;
    windowClass.lpszClassName = kDockerClass;
    registered = RegisterClassExW(&windowClass) != 0;
  }
  g_docker = this;
  window_ = CreateWindowExW(0, kDockerClass, L"KxC_ATLQT_1", WS_CHILD, 0, 0, 0, 0, parent, nullptr, nullptr,
                            nullptr);
}

FakeDocker::~FakeDocker() {
  if (window_) DestroyWindow(window_);
  g_docker = nullptr;
}

LRESULT CALLBACK FakeDocker::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_docker && message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (data->dwData == KxChannelMessageId()) {
      KxC::Quillmark::KxProtoBuf::RawProtoBuf raw;
      raw.ParsePartialFromArray(data->lpData, static_cast<int>(data->cbData));
      ReceivedFrame frame;
      frame.typeName = raw.typename_();
      frame.rawData = raw.rawdata();
      frame.values.ParsePartialFromString(raw.rawdata());
      g_docker->frames.push_back(frame);
    }
    return 0;
  }
  if (g_docker && message >= WM_USER) {
    g_docker->codes.push_back(message);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT SendFrame(HWND target, const std::string& typeName, const KxUI::ProtoBuf::ZaRovavozMessage& values,
                  ULONG_PTR dataWord) {
  KxC::Quillmark::KxProtoBuf::RawProtoBuf raw;
  raw.set_typename_(typeName);
  raw.set_rawdata(values.SerializePartialAsString());
  std::string bytes = raw.SerializePartialAsString();
  COPYDATASTRUCT data{};
  data.dwData = dataWord ? dataWord : KxChannelMessageId();
  data.cbData = static_cast<DWORD>(bytes.size());
  data.lpData = bytes.data();
  return SendMessageW(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

KxUI::ProtoBuf::ZaRovavozMessage Values(double b, double e, double fw, double fh, double sw, double sh, int type) {
  KxUI::ProtoBuf::ZaRovavozMessage m;
  m.set_bleedwidth(b);
  m.set_edgefault(e);
  m.set_finalwidth(fw);
  m.set_finalheight(fh);
  m.set_standardwidth(sw);
  m.set_standardheight(sh);
  m.set_bleedtype(type);
  return m;
}
