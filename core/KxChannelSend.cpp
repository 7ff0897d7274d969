// Frames from the core to the docker.
#include "Communicator.h"
#include "KxChannel.h"
#include "KxPluginContext.h"

#include <IKxCorelDRAWUI.h>
#include <KxChannelCommand.h>
#include <KxChannelWindows.h>
#include <KxDockerGuid.h>
#include <RawProtoBuf.pb.h>
#include <ZaRovavoz/KxProductModelSize.pb.h>
#include <ZaRovavoz/ZaRovavozMessage.pb.h>
#include <kxhost/Document.h>
#include <kxhost/Frame.h>
#include <kxhost/Shape.h>

#include <memory>

using KxC::Quillmark::KxProtoBuf::RawProtoBuf;
using KxUI::ProtoBuf::KxProductModelSize;
using KxUI::ProtoBuf::ZaRovavozMessage;

// Returns the first direct child of the host's main window whose title is the docker title.
// Returns null when the context, the main window or such a child is missing.
HWND FindDockerWindow() {
  KxPluginContext* context = KxContext();
  if (!context || !context->mainWindow) return nullptr;
  return FindWindowExW(context->mainWindow, nullptr, nullptr, KxChannelWindows::kDockerTitle);
}

// Asks the host frame whether the docker with the fixed GUID is visible. Only VARIANT_TRUE counts
// as shown, so a missing context or application also reads as hidden.
bool IsDockerShown() {
  KxPluginContext* context = KxContext();
  if (!context || !context->application) return false;
  return context->application.FrameWork().IsDockerVisible(KxDocker::kGuid) == VARIANT_TRUE;
}

std::string SerializeMessage(const google::protobuf::MessageLite& message) {
  std::string bytes;
  // Partial serialization skips the check for required fields, so a message with unset required
  // fields still produces bytes.
  message.SerializePartialToString(&bytes);
  return bytes;
}

RawProtoBuf* MakeRawProtoBuf(const char* typeName, const std::string& bytes) {
  // The caller owns the returned frame; SendFrameToDocker puts it in a unique_ptr.
  auto* frame = new RawProtoBuf();
  frame->set_typename_(typeName);
  frame->set_rawdata(bytes);
  return frame;
}

// The payload goes in two layers: its bytes become the rawdata of an envelope that carries the
// type name, and the envelope's own bytes go to the communicator. The frame is dropped silently if
// there is no communicator or no docker window.
void SendFrameToDocker(const char* typeName, const google::protobuf::MessageLite& payload) {
  KxPluginContext* context = KxContext();
  if (!context || !context->communicator) return;
  HWND docker = FindDockerWindow();
  if (!docker) return;
  std::unique_ptr<RawProtoBuf> frame(MakeRawProtoBuf(typeName, SerializeMessage(payload)));
  context->communicator->SendCopyData(docker, SerializeMessage(*frame));
}

int SendSelectSize() {
  KxPluginContext* context = KxContext();
  if (!context || context->IsStopped() || !context->application) return 0;
  if (!IsDockerShown()) return 0;
  kxhost::Document document = context->application.ActiveDocument();
  if (!document) return 0;
  const LONG unit = document.Unit();
  // Sizes are read in millimetres. The user's unit is put back on both paths, so a failed read of
  // the selection does not leave the document in millimetres.
  document.SetUnit(kxhost::UnitMillimeter);
  double width = 0;
  double height = 0;
  try {
    kxhost::Shape selection = document.Selection();
    width = selection.SizeWidth();
    height = selection.SizeHeight();
  } catch (...) {
    document.SetUnit(unit);
    throw;
  }
  document.SetUnit(unit);
  // NaN never compares equal, so an unset last size always counts as changed.
  if (width == context->lastSelectionWidth && height == context->lastSelectionHeight) return 0;
  // The cache stops repeated selection events with the same size from sending identical frames.
  context->lastSelectionWidth = width;
  context->lastSelectionHeight = height;
  ZaRovavozMessage message;
  // Every field except the standard size gets -1, because only the selection's width and height
  // are measured here.
  message.set_bleedwidth(-1);
  message.set_edgefault(-1);
  message.set_finalwidth(-1);
  message.set_finalheight(-1);
  message.set_standardwidth(width);
  message.set_standardheight(height);
  message.set_bleedtype(-1);
  SendFrameToDocker("SelectSize", message);
  // Returns 0 whether the frame was sent or skipped.
  return 0;
}

void SendShowData() {
  KxPluginContext* context = KxContext();
  if (!context || !context->ui || !FindDockerWindow()) return;
  // Each GetSizeOptions output fills one slot, in the order of the setters below: bleed width
  // first, standard height last.
  double values[6] = {};
  context->ui->GetSizeOptions(values[0], values[1], values[2], values[3], values[4], values[5]);
  ZaRovavozMessage message;  // BleedType stays unset: the docker reads only the first two
  message.set_bleedwidth(values[0]);
  message.set_edgefault(values[1]);
  message.set_finalwidth(values[2]);
  message.set_finalheight(values[3]);
  message.set_standardwidth(values[4]);
  message.set_standardheight(values[5]);
  SendFrameToDocker("GetShowData", message);
}

void SendProductModels() {
  KxPluginContext* context = KxContext();
  if (!context) return;
  KxProductModelSize models;
  // Without a UI the models message is still sent, just empty.
  if (context->ui) context->ui->ReadProductModels(models);
  SendFrameToDocker("ProModelDB", models);
}

void RelayToDocker(WPARAM wParam, LPARAM lParam) {
  if (!IsDockerShown()) return;
  // SendMessageW hands wParam and lParam over unchanged as the Relay command and blocks until the
  // docker window has processed them.
  if (HWND docker = FindDockerWindow()) SendMessageW(docker, KxChannelCommand::Relay, wParam, lParam);
}
