// The batch kernels built for one instruction set; the build gives this file its target flags.
#define FERROVANE_KERNEL_NAMESPACE FieldKernelsSse2
#define FERROVANE_KERNEL_ISA TInstructionSet::SSE2
#include "fields/FieldKernelsImpl.h"
