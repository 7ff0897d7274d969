#pragma once
// The core's door to its local files: remembered users ("user.db"), options
// with quick sizes ("coreldraw.db"), remark phrases ("remarks.db"), product
// models ("ProModelInfo.db") and the contract-data file beside a document.
// Keeps no data itself: every call reads, and where it writes rewrites, the
// whole file. Logs through the logger it is handed.

#include <QList>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class IKxLogger;
class QObject;
struct KxQuickSize;
struct KxProductModelRecord;
struct KxContractCraft;
struct KxConfigWording;
enum class KxFileReadResult;

namespace google {
namespace protobuf {
class MessageLite;
}
}  // namespace google

namespace KxUI {
namespace Models {
class KxUser;
}
namespace ProtoBuf {
class KxProductModelSize;
class KxProductModelSizeConfig;
}  // namespace ProtoBuf
}  // namespace KxUI

class KxLocalConfig {
 public:
  // Finds and creates the configuration folder; without one the store is
  // pathless and every operation does nothing.
  explicit KxLocalConfig(IKxLogger* logger);
  ~KxLocalConfig();

  KxLocalConfig(const KxLocalConfig&) = delete;
  KxLocalConfig& operator=(const KxLocalConfig&) = delete;

  bool IsPathless() const { return configFolder == nullptr; }
  const char* GetConfigFolder() const { return configFolder; }

  // Appends one user per remembered login, newest login first.
  void LoadUsers(QList<KxUI::Models::KxUser*>* users, QObject* parent);
  void SaveUser(const KxUI::Models::KxUser* user);
  void RemoveUser(QString userName);

  // The finished size is written but never restored: the command layer sets it.
  void LoadOptions(double* bleedWidth, double* edgeFault, double* finalWidth, double* finalHeight,
                   double* standardWidth, double* standardHeight, bool* isDefautPath, QString* defautPath,
                   bool* isOutputPDF, bool* isCountSuffix, bool* isCloseBySave, bool* isAutoGroupOpen,
                   bool* isAutoNoBorder, int* pdfVersion, int* bitmapCompression, int* jpegQuality,
                   int* colorResolution, int* grayResolution, int* monoResolution, int* colorMode, bool* isEmbedIccFile,
                   std::vector<KxQuickSize*>* sizeList);
  void SaveOptions(const double* bleedWidth, const double* edgeFault, const double* finalWidth,
                   const double* finalHeight, const double* standardWidth, const double* standardHeight,
                   const bool* isDefautPath, const QString* defautPath, const bool* isOutputPDF,
                   const bool* isCountSuffix, const bool* isCloseBySave, const bool* isAutoGroupOpen,
                   const bool* isAutoNoBorder, const int* pdfVersion, const int* bitmapCompression,
                   const int* jpegQuality, const int* colorResolution, const int* grayResolution,
                   const int* monoResolution, const int* colorMode, const bool* isEmbedIccFile,
                   std::vector<KxQuickSize*> sizeList);

  void LoadRemarks(std::vector<QString>* remarks);
  void AddRemark(QString remark);
  void RemoveRemark(QString remark);

  void LoadProductModels(std::vector<KxProductModelRecord*>* models);
  bool LoadProductModelSize(KxUI::ProtoBuf::KxProductModelSize* message);
  void SaveProductModels(std::vector<KxProductModelRecord*> models);

  // The contract-data file: "契约数据.kxd" is read with the order software's
  // schema, any other name with the QVD schema. `reason`, when given,
  // receives why a file that is there could not be read in full (OpenFailed).
  KxFileReadResult ReadContractData(const char* path, std::string* orderNo, int* pieces, int* modules, int* faces,
                                    int* uvType, double* standardModuleWidth, double* standardModuleHeight,
                                    QString* mainColor, QString* remark, std::string* date, std::string* fileName,
                                    std::string* checkMan, std::string* paper, int* printCount, bool* isAlbum,
                                    int* pageNumberLimit, std::string* templateFolder,
                                    std::vector<KxContractCraft*>* crafts, std::string* reason = nullptr);
  // How a rewrite of the contract file ended: written, or why not.
  struct ContractWrite {
    bool written = false;
    bool unread = false;  // stopped before the change: missing, unreadable or damaged
    std::string reason;
  };
  void SaveContractModelSize(const char* path, const double* width, const double* height);
  ContractWrite SaveContractCheck(const char* path, QString color, QString remark);

  // What the writers of the settings ("coreldraw.db", "ProModelInfo.db") and
  // of the lists ("user.db", "remarks.db") met since the last call, for the
  // facade to tell the user once. A damaged file is
  // copied aside (NAME.damaged, the newest kept) before its writer replaces
  // it; a file that cannot be read in full is no damaged file: it is kept as
  // it is and nothing is written. A save that went as it should leaves no note.
  struct SettingsFileNote {
    std::string name;     // "coreldraw.db"
    std::string path;     // the file's full path
    std::string aside;    // the damaged file's copy "coreldraw.db.damaged"; empty when the file was not damaged
    bool copied = false;  // the damaged file was copied aside
    bool unread = false;  // the file could not be read in full
    bool saved = false;   // the new file is in place
    std::string reason;   // why it was not read, copied aside or written
  };
  std::vector<SettingsFileNote> TakeSettingsNotes();

 private:
  void MakePathless();
  // Reads a file of at most maxBytes, logging its failures in the file's wording.
  KxFileReadResult ReadLogged(const char* path, google::protobuf::MessageLite* message, size_t maxBytes,
                              const KxConfigWording& wording);
  // Reads a settings file whose writer replaces all of it (every field, or
  // the whole list): a damaged file holds nothing the new one would lose, so
  // it is copied aside and the writer starts from an empty message. False
  // (logged and noted) when the file must be kept as it is. `note` is handed
  // on to WriteReplacing. A list whose writer changes one entry
  // (`keepReached`) keeps what was read of a damaged file, as its reader
  // showed it; the whole file is in the copy. A writer that only removes an
  // entry says whether the message read holds it (`holdsEntry`): a file
  // read in full (or missing) without it is left as it is, unwritten and
  // unnoted, since nothing is to be removed; a damaged file may hold it in
  // what could not be read, so it is set aside and rewritten as for any
  // change.
  bool ReadForReplace(const char* path, google::protobuf::MessageLite* message, size_t maxBytes,
                      const KxConfigWording& wording, SettingsFileNote* note, bool keepReached = false,
                      const std::function<bool()>& holdsEntry = nullptr);
  // Writes the settings file that ReadForReplace read; notes a damaged file
  // and a failed write, which is logged in `wording` when given.
  void WriteReplacing(const char* path, const google::protobuf::MessageLite& message, SettingsFileNote note,
                      const KxConfigWording* wording = nullptr);
  void LogWarning(const char* text);
  // A stored option outside what its dialog allows.
  void WarnRejected(const char* option);
  // Whether a stored product model is one the settings dialog could give;
  // warns of one that is not.
  bool KeepModel(const KxUI::ProtoBuf::KxProductModelSizeConfig& entry);

  IKxLogger* logger;
  char* configFolder = nullptr;
  char* userDbPath = nullptr;
  char* coreldrawDbPath = nullptr;
  char* remarksDbPath = nullptr;
  char* proModelInfoPath = nullptr;
  std::vector<SettingsFileNote> settingsNotes_;
};
