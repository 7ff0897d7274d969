#pragma once
// The twenty action objects of the context, in registry order, with their
// display names. An action that is not part of the library yet stays a null
// pointer; every handler tests its action before running it.

class KxPluginContext;

struct KxActionEntry {
  const wchar_t* displayName;
  // Null while the action does not exist in this library.
  void (*create)(KxPluginContext& context, const wchar_t* displayName);
  void (*destroy)(KxPluginContext& context);
};

// The registry in field order; always 20 entries.
const KxActionEntry* KxActionRegistry(int* count);
