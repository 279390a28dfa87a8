// One calculation run as the windows show it.
#pragma once

namespace vetra {

class CDlgMSG;
class ResultTablePanels;
class Session;

// The session runs over the opened chromatograms; the six calculation tables are emptied and
// filled as it goes, and the message log panel shows the new log.
void runCalculation(Session& session, ResultTablePanels& tables, CDlgMSG& log);

}  // namespace vetra
