/*
 * Runs groups of lint rules over the project's files and joins their findings into one list, in a
 * fixed order. checkProject runs every group, editor checks and output refusals first.
 * rowWarningsAsSaved runs only the row and routing groups, and keeps `saved` alive with the edited
 * file's bytes while those rules read the files.
 */
#include "lint/project_check.h"

#include "lint/address_rules.h"
#include "lint/canopen_rules.h"
#include "lint/editor_checks.h"
#include "lint/entry_rules.h"
#include "lint/ethercat_rules.h"
#include "lint/map_rules.h"
#include "lint/network_rules.h"

namespace tessellor::lint {

namespace {

using Rules = Findings (*)(const ProjectFiles&);

// Each rule's findings are moved to the end of the list, so the list keeps the rules' order and
// each rule's own order within it.
Findings run(std::initializer_list<Rules> rules, const ProjectFiles& files) {
    Findings findings;
    for (const Rules rule : rules) {
        Findings more = rule(files);
        findings.insert(findings.end(), std::make_move_iterator(more.begin()),
                        std::make_move_iterator(more.end()));
    }
    return findings;
}

}  // namespace

Findings checkProject(const ProjectFiles& files) {
    return run({editorFindings, refusalFindings, generalParameterFindings, etherCatFindings,
                canOpenFindings, entryFindings, mapFindings, networkFindings},
               files);
}

Findings rowWarningsAsSaved(const ProjectFiles& files, const QString& path,
                            const QByteArray& bytes) {
    const RowFileStandIn saved(path, bytes);
    // editorFindings, refusalFindings and generalParameterFindings are left out here, so only row
    // and routing warnings come back; `saved` lives until run returns.
    return run({etherCatFindings, canOpenFindings, entryFindings, mapFindings, networkFindings},
               files);
}

}  // namespace tessellor::lint
