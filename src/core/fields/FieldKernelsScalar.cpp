// The batch kernels built for one instruction set; the build gives this file its target flags.
#define FERROVANE_KERNEL_NAMESPACE FieldKernelsScalar
#define FERROVANE_KERNEL_ISA TInstructionSet::Scalar
#include "fields/FieldKernelsImpl.h"
