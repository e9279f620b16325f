#pragma once
// Shared helpers of the tree tests: the member list of a tree as the format fixes it, folders
// filled with distinct member contents, and the headless boxes a test expects.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/UnicodeString.h"
#include "tests/support/HeadlessBoxes.h"
#include "tests/support/TestSupport.h"

namespace treetest {

// The settings file and the 50 work files, in the order in which packing writes them.
inline const std::array<const char*, 51> kMemberSuffixes = {
    ".ini",     "_aa.qvf",  "_an.qvf",   "_at.qvf",   "_bn.qvf",   "_bnkp.qvf", "_bp.qvf",  "_br.qvf", "_cd.qvf",
    "_ci.qvf",  "_cii.qvf", "_ct.qvf",   "_fu.qvf",   "_grkp.qvf", "_gr.qvf",   "_gri.qvf", "_gt.qvf", "_hh.qvf",
    "_kp.qvf",  "_ld.qvf",  "_ma.qvf",   "_makp.qvf", "_mm.qvf",   "_mmi.qvf",  "_mt.qvf",  "_mu.qvf", "_mv.qvf",
    "_mvi.qvf", "_nt.qvf",  "_ol.qvf",   "_op.qvf",   "_os.qvf",   "_oz.qvf",   "_pk.qvf",  "_pl.qvf", "_rd.qvf",
    "_rl.qvf",  "_sf.qvf",  "_sfkp.qvf", "_sh.qvf",   "_so.qvf",   "_sp.qvf",   "_sr.qvf",  "_st.qvf", "_ti.qvf",
    "_uz.qvf",  "_vn.qvf",  "_vv.qvf",   "_xhi.qvf",  "_xoi.qvf",  "_xpi.qvf",
};

// The data files of a tree: their empty form is the 20-byte header.
inline bool IsDataSuffix(const std::string& suffix) {
  for (const char* s : {"_sp.qvf", "_sr.qvf", "_sh.qvf", "_so.qvf", "_bn.qvf", "_sf.qvf", "_ma.qvf", "_gr.qvf",
                        "_ci.qvf", "_mm.qvf", "_mv.qvf"}) {
    if (suffix == s) return true;
  }
  return false;
}

inline UnicodeString U(const std::string& s) { return UnicodeString::FromUtf8(s); }
inline std::u16string U16(const std::string& s) { return U(s).ToU16(); }

// A folder holding the 51 members of tree `name`, each with contents of its own.
inline std::string MakeTreeFolder(const std::string& folder, const std::string& name) {
  std::filesystem::create_directories(folder);
  for (const char* suffix : kMemberSuffixes) {
    testsupport::WriteBytes(folder + "/" + name + suffix, std::string("contents of ") + suffix);
  }
  return folder;
}

inline std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

inline bool IsReadOnly(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
}

using testsupport::ExpectBoxes;
using testsupport::ShownTexts;

}  // namespace treetest
