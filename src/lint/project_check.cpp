#include "lint/project_check.h"

#include "lint/address_rules.h"
#include "lint/canopen_rules.h"
#include "lint/editor_checks.h"
#include "lint/entry_rules.h"
#include "lint/ethercat_rules.h"
#include "lint/map_rules.h"

namespace tessellor::lint {

Findings checkProject(const ProjectFiles& files) {
    Findings findings;
    for (Findings (*rules)(const ProjectFiles&) :
         {editorFindings, refusalFindings, generalParameterFindings, etherCatFindings,
          canOpenFindings, entryFindings, mapFindings}) {
        Findings more = rules(files);
        findings.insert(findings.end(), std::make_move_iterator(more.begin()),
                        std::make_move_iterator(more.end()));
    }
    return findings;
}

}  // namespace tessellor::lint
