/*
 * Keeps the run's inputs and outputs by file identity, so that a clash is found even when two
 * names differ. The pointers returned lead into the vectors and do not survive a change to them.
 */
#include "support/file_roles.h"

namespace norvek {

void FileRoles::addInput(std::string role, const std::string& name) {
  FileKey key = fileKey(name);
  for (const FileRole& known : inputs_) {
    // The role counts too: one file named in two roles is kept twice.
    if (known.role == role && sameFileKey(known.key, key)) return;
  }
  inputs_.push_back(FileRole{std::move(role), name, std::move(key)});
}

const FileRole* FileRoles::inputClash(const FileKey& key) const {
  // A device such as /dev/null may be named as often as wanted: writing it
  // destroys nothing.
  if (key.exists && !key.regular) return nullptr;
  for (const FileRole& input : inputs_) {
    if (sameFileKey(input.key, key)) return &input;
  }
  return nullptr;
}

const FileRole* FileRoles::anyClash(const FileKey& key) const {
  if (const FileRole* input = inputClash(key)) return input;
  // Asked again, since inputClash gives nullptr both for a device and for no match.
  if (key.exists && !key.regular) return nullptr;
  for (const FileRole& output : outputs_) {
    if (sameFileKey(output.key, key)) return &output;
  }
  return nullptr;
}

std::string clashText(const std::string& role, const std::string& name, const FileRole& other) {
  std::string text = role;
  // Only ASCII letters change: 'm' (109) becomes 'M' (77).
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = char(text[0] - 32);
  text += " '" + name + "' is also the " + other.role + " '" + other.name + "'";
  return text;
}

}  // namespace norvek
