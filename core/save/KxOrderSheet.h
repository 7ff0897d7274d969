#pragma once
// The processing bill: one A4 job sheet per printed craft of the order, made
// from a template drawing and filled from the contract data, published as
// its own PDF beside the document and removed again.
#include "KxSaveServices.h"

#include <windows.h>

#include <string>

class KxCommandContext;

// Bill pages are named "加工单: " and the craft's name.
extern const wchar_t* const kKxOrderSheetPagePrefix;
bool IsOrderSheetPage(const std::wstring& pageName);

// Deletes the old bill pages and adds one per printed craft, as one command
// group "加载加工单模板" undone when a template is missing or the host fails.
void GenerateOrderSheet(KxCommandContext& context, KxSaveServices& services);
// Publishes the bill pages as one PDF (the facade's order-sheet path) and
// deletes them.
void SaveOrderSheet(KxCommandContext& context, KxSaveServices& services);
// Removes every bill page; a document keeps at least one page.
void DeleteOrderSheetPages(KxCommandContext& context);
// The popup menu with the two bill commands at the cursor; the choice comes
// to owner as a menu command 111 or 112. 0 without an active document.
int ShowOrderSheetMenu(KxCommandContext& context, HWND owner);

// The upload date as the sheet shows it: "2016-12-12 09:30:00" shows "12-12";
// a date without a time its last four characters. Only what the date holds
// is sliced.
std::wstring KxUploadDate(const std::wstring& date);

// Whether every character of an order number can be drawn in Code 39
// (its start and stop character "*" excluded).
bool IsCode39Text(const std::string& text);
