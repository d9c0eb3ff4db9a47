// Build step: reads templates/manifest.txt and writes the stored (scrambled)
// form of every listed text as C++ constants. Fails the build with a clear
// message when a text cannot be stored as its user needs it.
//
// usage: scramble_texts MANIFEST TEMPLATE_DIR OUTPUT_HEADER

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text.h"
#include "tools/template_includes.h"
#include "tools/text_scrambler.h"

namespace {

struct Entry {
  std::string name;
  std::string form;       // "bytes" or "wide"
  std::string file;
  std::string arguments;  // conversions a format text must consume, or "-"
  int line = 0;
};

[[noreturn]] void Fail(const std::string& where, const std::string& message) {
  std::cerr << where << ": error: " << message << "\n";
  std::exit(1);
}

std::vector<Entry> ReadManifest(const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail(path, "cannot read the manifest");
  std::vector<Entry> entries;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    if (text.empty() || text[0] == '#') continue;
    std::istringstream fields(text);
    Entry entry;
    entry.line = number;
    if (!(fields >> entry.name >> entry.form >> entry.file >> entry.arguments) ||
        (entry.form != "bytes" && entry.form != "wide"))
      Fail(path + ":" + std::to_string(number),
           "expected: NAME bytes|wide FILE ARGUMENTS|-");
    entries.push_back(entry);
  }
  return entries;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(path, "cannot read the template");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The conversions of a format text in order ('s' or 'd'); a percent sign
// that starts no known conversion is an error, since the page would show it
// wrongly or swallow an argument.
std::string Conversions(const std::u16string& text, const std::string& where) {
  std::string found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'%') continue;
    const char16_t next = i + 1 < text.size() ? text[i + 1] : 0;
    if (next == u's' || next == u'd') {
      found += static_cast<char>(next);
    } else if (next != u'%') {
      Fail(where, "a lone % at character " + std::to_string(i) +
                      "; write %% for a percent sign");
    }
    ++i;
  }
  return found;
}

std::u16string UnitsOf(const Entry& entry, const std::u16string& text,
                       const std::string& where) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == 0)
      Fail(where, "contains U+0000 at character " + std::to_string(i));
    if (entry.form == "bytes" && text[i] > 0xFF) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", unsigned(text[i]));
      Fail(where, std::string("character ") + code + " at position " +
                      std::to_string(i) +
                      " does not fit a byte-form text; write it as an HTML "
                      "character reference (&#x...;) or a \\u escape");
    }
  }
  if (entry.form == "wide") return text;
  std::u16string units;
  for (size_t i = 0; i < text.size(); i += 2) {
    const char16_t low = i + 1 < text.size() ? text[i + 1] : 0;
    units += static_cast<char16_t>((text[i] << 8) | low);
  }
  return units;
}

std::string CppLiteral(const std::string& stored) {
  std::string literal = "\"";
  for (size_t i = 0; i < stored.size(); ++i) {
    const char c = stored[i];
    if (c == '\\' || c == '"') literal += '\\';
    literal += c;
    if (i % 96 == 95 && i + 1 < stored.size()) literal += "\"\n    \"";
  }
  return literal + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: scramble_texts MANIFEST TEMPLATE_DIR OUTPUT_HEADER\n";
    return 2;
  }
  const std::string manifest = argv[1];
  const std::string folder = argv[2];
  std::ostringstream out;
  out << "// Generated from templates/ by tools/scramble_texts; do not edit.\n"
         "#ifndef REELBOARD_STORED_TEXTS_H_\n#define REELBOARD_STORED_TEXTS_H_\n\n"
         "namespace stored_text {\n\n";
  for (const Entry& entry : ReadManifest(manifest)) {
    const std::string path = folder + "/" + entry.file;
    const ExpandedTemplate expanded = ExpandIncludes(ReadWhole(path), folder);
    if (!expanded.error.empty()) Fail(path, expanded.error);
    const std::u16string text = platform::FromUtf8(expanded.text);
    if (text.empty()) Fail(path, "the text is empty");
    if (entry.arguments != "-") {
      const std::string found = Conversions(text, path);
      if (found != entry.arguments)
        Fail(path, entry.name + " must consume the arguments \"" +
                       entry.arguments + "\" but its conversions are \"" +
                       found + "\"");
    }
    out << "inline constexpr char " << entry.name << "[] =\n    "
        << CppLiteral(ScrambleUnits(UnitsOf(entry, text, path))) << ";\n\n";
  }
  out << "}  // namespace stored_text\n\n#endif  // REELBOARD_STORED_TEXTS_H_\n";

  // Only replace the header when it changes, so unchanged templates do not
  // rebuild everything that includes it.
  const std::string output = argv[3];
  std::ifstream previous(output, std::ios::binary);
  std::ostringstream old;
  if (previous) old << previous.rdbuf();
  if (old.str() == out.str()) return 0;
  std::ofstream file(output, std::ios::binary | std::ios::trunc);
  file << out.str();
  return file ? 0 : 1;
}
