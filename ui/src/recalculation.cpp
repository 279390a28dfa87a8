/*
 * Runs the session's calculation with a filler writing into the result tables, then renders the
 * message log.
 */
#include "vetra/ui/recalculation.h"

#include "vetra/calc/message_log_panel.h"
#include "vetra/session/session.h"
#include "vetra/ui/result_table_panels.h"

namespace vetra {

void runCalculation(Session& session, ResultTablePanels& tables, CDlgMSG& log) {
    ResultTableFiller filler(tables, session.settings());
    session.run(&filler);
    log.render();
}

}  // namespace vetra
