/*
 * Reads a CorelDRAW installation under --corel-root into HostOptions. LayoutFor picks the folders
 * for the host version; the gateway module's first line names the core library, the page of each
 * add-on folder names a docker library that is loaded to check it serves the page's class id, and
 * the workspace folder's .CW_ files become workspace names. Every library name resolves to "lib"
 * NAME ".so" beside the running executable.
 */
#include "InstalledCorel.h"

#include "ScriptError.h"

#include <unknwn.h>

#include <QString>

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>

namespace kxhost::app {
namespace {

namespace fs = std::filesystem;

// Paths relative to the installation root; each layout has its own set.
struct Layout {
  const char* gateway;     // the installed plug-in gateway module
  const char* addons;      // the folder of add-on folders
  const char* workspaces;  // the program workspace folder
};

Layout LayoutFor(int hostVersion) {
  // Only 14 picks this layout; every other version, 16 included, gets the 64-bit one.
  if (hostVersion == 14) return {"Draw/Plugins/KxCorelDRAW.cpg", "Programs/Addons/Draw", "Workspace/CorelDRAW"};
  return {"Draw/Plugins64/KxCorelDRAW.cpg", "Programs64/Addons", "Draw/Workspace"};
}

std::string ReadText(const fs::path& file) {
  // Binary mode keeps "\r\n" for the caller's own line split; a file that cannot be opened reads
  // as empty text.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A library named by an installed file, from kxhost's own folder. Names are
// plain names: nothing installed can point outside that folder.
fs::path LibraryNamed(const std::string& name, const fs::path& installedFile) {
  // The whole name must match, so slashes and other separators are refused; "." and ".." match the
  // character class and are refused on their own.
  static const std::regex plain("[A-Za-z0-9_.-]+");
  if (!std::regex_match(name, plain) || name == "." || name == "..")
    throw ScriptError(installedFile.string() + " names no library ('" + name + "')");
  std::error_code ec;
  // The folder of /proc/self/exe, e.g. name "kxcore" with kxhost at /x/kxhost gives
  // /x/libkxcore.so.
  const fs::path library = fs::read_symlink("/proc/self/exe", ec).parent_path() / ("lib" + name + ".so");
  if (!fs::exists(library, ec))
    throw ScriptError(installedFile.string() + " names " + name + ", but " + library.string() + " is not there");
  return library;
}

// The gateway module: its first line names the core.
std::string InstalledCore(const fs::path& gateway) {
  std::string text = ReadText(gateway);
  // Keeps the text up to the first CR or LF, or the whole file when it has neither.
  text = text.substr(0, text.find_first_of("\r\n"));
  // Removes spaces and tabs anywhere in that line, e.g. " kx core " becomes "kxcore".
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; }), text.end());
  return LibraryNamed(text, gateway).string();
}

// The page's <object classid="clsid:..." codebase="LIB">: the library must
// serve that class, as the registry would have said.
std::string InstalledDocker(const fs::path& page) {
  const std::string html = ReadText(page);
  // Only the first <object ...> tag is used; classid and codebase are searched within that tag
  // alone, in any case and either order.
  static const std::regex object(R"(<object\b[^>]*>)", std::regex::icase);
  static const std::regex classId(R"re(classid\s*=\s*"clsid:([^"]+)")re", std::regex::icase);
  static const std::regex codebase(R"re(codebase\s*=\s*"([^"]*)")re", std::regex::icase);
  std::smatch tag, id, lib;
  if (!std::regex_search(html, tag, object)) throw ScriptError(page.string() + " holds no <object>");
  const std::string objectTag = tag.str();
  if (!std::regex_search(objectTag, id, classId) || !std::regex_search(objectTag, lib, codebase))
    throw ScriptError(page.string() + ": the <object> needs classid=\"clsid:...\" and codebase=\"LIBRARY\"");
  const std::optional<GUID> clsid = kx::ParseGuid(id[1].str());
  if (!clsid) throw ScriptError(page.string() + ": '" + id[1].str() + "' is no class id");
  const fs::path library = LibraryNamed(lib[1].str(), page);
  // Loads the library and asks DllGetClassObject for a class factory of the class id; a failed
  // dlopen, a missing export and a failing HRESULT all count as not served.
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  auto getClassObject =
      handle ? reinterpret_cast<HRESULT (*)(REFCLSID, REFIID, void**)>(dlsym(handle, "DllGetClassObject")) : nullptr;
  IClassFactory* factory = nullptr;
  const bool served =
      getClassObject && SUCCEEDED(getClassObject(*clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
  // The factory is only a probe, so its reference is released at once.
  if (factory) factory->Release();
  if (!served) throw ScriptError(page.string() + ": " + library.string() + " serves no class " + id[1].str());
  return library.string();
}

std::vector<fs::path> SortedEntries(const fs::path& folder) {
  std::vector<fs::path> entries;
  std::error_code ec;
  // A missing or unreadable folder yields no entries rather than an error; sorting by path fixes
  // which docker comes first and the workspace order.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace

void ApplyCorelRoot(HostOptions& options, std::ostream& report) {
  const fs::path root = options.corelRoot;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) throw ScriptError("--corel-root " + options.corelRoot + " is no folder");
  const Layout layout = LayoutFor(options.hostVersion);

  const fs::path gateway = root / layout.gateway;
  if (!options.coreLibrary.empty()) {
    // --core wins over what is installed.
  } else if (fs::is_regular_file(gateway, ec)) {
    options.coreLibrary = InstalledCore(gateway);
  } else {
    report << "kxhost: no plug-in gateway module at " << gateway.string() << "; running without the core" << std::endl;
  }

  std::vector<std::string> dockers;
  for (const fs::path& addon : SortedEntries(root / layout.addons)) {
    // Only folders holding both files count, others are passed over; a page that fails its checks
    // throws and ends the whole call.
    if (fs::is_regular_file(addon / "Coreldrw.addon", ec) && fs::is_regular_file(addon / "AtlCtl.htm", ec))
      dockers.push_back(InstalledDocker(addon / "AtlCtl.htm"));
  }
  if (!options.dockerLibrary.empty()) {
    // --docker wins over what is installed.
  } else if (!dockers.empty()) {
    // The first docker in sorted folder order becomes the add-on page; the rest go to
    // moreDockerLibraries.
    options.dockerLibrary = dockers.front();
    options.moreDockerLibraries.assign(dockers.begin() + 1, dockers.end());
  } else {
    report << "kxhost: no add-on page in " << (root / layout.addons).string() << "; running without the docker"
           << std::endl;
  }

  // Reset to that one fixed name on each call, then one name per .CW_ file in sorted order, its
  // stem as wide text: a folder holding "A.CW_" gives the fixed name and then "A". The extension
  // compares with case, so ".cw_" is passed over.
  options.workspaces = {L"默认"};
  for (const fs::path& file : SortedEntries(root / layout.workspaces)) {
    if (file.extension() == ".CW_" && fs::is_regular_file(file, ec))
      options.workspaces.push_back(QString::fromStdString(file.stem().string()).toStdWString());
  }
}

}  // namespace kxhost::app
