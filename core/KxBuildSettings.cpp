#include "KxBuildSettings.h"

const wchar_t* KxCommunicatorTitleFor(int hostVersion) {
  // The docker picks the same title by the host's major version.
  return hostVersion == 16 ? L"ZeVuvadaz.EzEveduREVE.D6" : L"ZaRovavoz.KxCorelDRAW.X4";
}

const wchar_t* KxCommunicatorTitle() { return KxCommunicatorTitleFor(KxHostVersion()); }
