#pragma once
// The warning texts of the local files, one set per kind of file. A null text
// means that failure is not logged.

struct KxConfigWording {
  const char* readOpenFailed;
  const char* readDamaged;
  const char* writeOpenFailed;
  const char* writeFailed;
};

// "user.db" and "remarks.db".
inline const KxConfigWording& UserFileWording() {
  static const KxConfigWording wording = {
      "读取用户本地配置文件失败, 无法打开配置文件.",
      "读取用户本地配置文件失败, 配置文件已经损坏.",
      "保存用户本地配置文件失败, 无法打开配置文件.",
      "保存用户本地配置文件失败, 配置文件已经损坏.",
  };
  return wording;
}

// "coreldraw.db" and the contract-data file.
inline const KxConfigWording& CdrFileWording() {
  static const KxConfigWording wording = {
      "读取CDR本地配置文件失败, 无法打开配置文件.",
      "读取CDR本地配置文件失败, 配置文件已经损坏.",
      nullptr,
      nullptr,
  };
  return wording;
}

// "ProModelInfo.db".
inline const KxConfigWording& ProModelInfoWording() {
  static const KxConfigWording wording = {
      "读取ProModelInfo文件失败, 无法打开配置文件.",
      "读取ProModelInfo文件失败, 配置文件已经损坏.",
      nullptr,
      nullptr,
  };
  return wording;
}
