#include "world/meta_executer.h"

namespace quellin {

REGISTER_COMPONENT(MetaExecuter);

}  // namespace quellin
