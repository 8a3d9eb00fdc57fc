// DXF through dxflib; see dxf_file.h. dxflib writes only to a named file, so the drawing is
// written to a private scratch folder and read back as bytes, which the caller hands to the
// atomic writer: a failed DXF never replaces a file.
#include "io/dxf_file.h"

#include <dl_dxf.h>
#include <dl_writer_ascii.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace gearsim {

namespace {

// A folder of mode 0700 under the system's temporary folder, removed with everything in it when
// the object goes.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code ec;
    // mkdtemp replaces the X characters in place, so the pattern must be a writable string, and it
    // holds the real name afterwards. If either call fails the constructor throws, the destructor
    // does not run, and there is no folder to remove.
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "gearsim-dxf-XXXXXX").string();
    if (ec || mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("cannot make a scratch folder for the DXF drawing");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the same folder when it goes, while the other object may still be using
  // it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The layer's enum value is the index into kCadLayers, so the table has to stay in the enum's
// order.
DL_Attributes On(CadLayer layer) {
  // Colour and line type by layer.
  return DL_Attributes(std::string(kCadLayers[static_cast<int>(layer)].name), 256, -1, "BYLAYER",
                       1.0);
}

void WriteTables(DL_Dxf& dxf, DL_WriterA& dw) {
  dxf.writeHeader(dw);
  dw.sectionEnd();
  dw.sectionTables();
  dxf.writeVPort(dw);

  dw.tableLinetypes(3);
  dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
  dw.tableEnd();

  // The announced count covers layer "0" and the rows of kCadLayers, 1 + 6 = 7, and must match the
  // layers written before tableEnd.
  dw.tableLayers(kCadLayerCount + 1);
  dxf.writeLayer(dw, DL_LayerData("0", 0), DL_Attributes("", 7, 0x00ffffff, 1, "CONTINUOUS"));
  for (const CadLayerInfo& layer : kCadLayers)
    dxf.writeLayer(dw, DL_LayerData(std::string(layer.name), 0),
                   DL_Attributes("", layer.color, -1, 1, "CONTINUOUS"));
  dw.tableEnd();

  dw.tableStyle(1);
  dxf.writeStyle(dw, DL_StyleData("standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
  dw.tableEnd();
  dxf.writeView(dw);
  dxf.writeUcs(dw);
  dw.tableAppid(1);
  dxf.writeAppid(dw, "ACAD");
  dw.tableEnd();
  dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
  // writeBlockRecord leaves its table open for further records, so the next call closes that table
  // and the one after it the whole section.
  dxf.writeBlockRecord(dw);
  dw.tableEnd();
  dw.sectionEnd();

  dw.sectionBlocks();
  for (const char* block : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
    dxf.writeBlock(dw, DL_BlockData(block, 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, block);
  }
  dw.sectionEnd();
}

}  // namespace

std::string DxfBytes(const CadDrawing& drawing) {
  // Declared first and so destroyed last: the writer and the input stream are closed before the
  // folder is removed, also when something throws.
  const ScratchFolder scratch;
  const std::string file = (scratch.Path() / "drawing.dxf").string();
  {
    // The inner scope closes and destroys the writer before the file is opened for reading, so no
    // output is still buffered.
    DL_Dxf dxf;
    std::unique_ptr<DL_WriterA> dw(dxf.out(file.c_str(), DL_Codes::AC1015));
    if (!dw || dw->openFailed()) throw std::runtime_error("cannot start the DXF drawing");
    WriteTables(dxf, *dw);
    dw->sectionEntities();
    for (const CadLine& l : drawing.lines)
      dxf.writeLine(*dw, DL_LineData(l.x1, l.y1, 0, l.x2, l.y2, 0), On(l.layer));
    for (const CadCircle& c : drawing.circles)
      dxf.writeCircle(*dw, DL_CircleData(c.x, c.y, 0, c.r), On(c.layer));
    for (const CadArc& a : drawing.arcs)
      dxf.writeArc(*dw, DL_ArcData(a.x, a.y, 0, a.r, a.startDeg, a.endDeg), On(a.layer));
    for (const CadPoint& p : drawing.points)
      dxf.writePoint(*dw, DL_PointData(p.x, p.y, 0), On(p.layer));
    dw->sectionEnd();
    dxf.writeObjects(*dw);
    dxf.writeObjectsEnd(*dw);
    dw->dxfEOF();
    dw->close();
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // A file that did not open shows in the state of `in`; an empty one leaves `in` good, hence the
  // second test.
  if (!in || bytes.str().empty()) throw std::runtime_error("cannot read back the DXF drawing");
  return bytes.str();
}

}  // namespace gearsim
