#include "engine/base/fault.hpp"
#include "engine/engine.hpp"

int main() {
    headlong::Engine({}).CheckContent();
    return headlong::ReportedFaults().empty() ? 0 : 1;
}
