#pragma once
// What the runs read from and ask of the UI facade: its options and the two
// dialogs an action opens itself. The plug-in frame hands its facade behind
// this; without a facade the options read false and no dialog is confirmed.

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class IKxActionFacade {
 public:
  virtual ~IKxActionFacade() = default;

  // Strip thin outlines of page-sized frames before an alignment.
  virtual bool IsAutoNoBorder() const = 0;
  // A plain user's preflight repair leaves OLE objects and text alone.
  virtual bool IsPlainUser() const = 0;
  // The repaired-object count of a preflight repair, for its progress bar.
  virtual void SetFixProgress(int progress) = 0;

  // Dialogs: 1 when confirmed; the options are read afterwards.
  virtual int ShowBleedDialog(bool mode) = 0;
  virtual void GetBleedOptions(double& bleedWidth, double& edgeFault, double& finalWidth,
                               double& finalHeight) const = 0;
  virtual int ShowReversePagingDialog() = 0;
  virtual void GetReversePagingOptions(bool& isDoubleFace, bool& hasUVFace, bool& isDoubleUVFace) const = 0;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
